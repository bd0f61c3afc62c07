/*
 * Picks the first form whose prefix begins the argument, so table order settles overlaps.
 */
#include "driver/argument_forms.h"

namespace quorvex {

const ArgumentForm* FindArgumentForm(std::string_view argument) {
  for (const ArgumentForm& form : kArgumentForms) {
    if (argument.starts_with(form.prefix)) return &form;
  }
  return nullptr;
}

}  // namespace quorvex
