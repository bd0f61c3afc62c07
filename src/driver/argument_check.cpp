/*
 * Matches each argument to a form by prefix and passes the remainder to one TemplateCheck for the
 * whole run. Unmatched arguments go to the log, whose final state decides the exit code.
 */
#include "driver/argument_check.h"

#include "driver/argument_forms.h"
#include "driver/check_log.h"
#include "driver/program.h"
#include "driver/template_check.h"

namespace quorvex {

int CheckArguments(const Profile& profile, const std::vector<std::string_view>& arguments) {
  CheckLog log;
  TemplateCheck check(profile, log);
  for (std::string_view argument : arguments) {
    const ShortString text(argument);
    if (const ArgumentForm* form = FindArgumentForm(text)) {
      check.Check(*form, text.substr(form->prefix.size()));
    } else {
      log.UnknownArgument(text);
    }
  }
  log.Summary(arguments.size());
  return log.Clean() ? kExitCheckPassed : kExitProblemsFound;
}

}  // namespace quorvex
