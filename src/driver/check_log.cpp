/*
 * Collects the problems of one template and writes them sorted when it ends, while problems tied
 * to no template line go to the console at once. A problem is counted when it is reported, not
 * when it is written, so EndTemplate must follow the last Problem of a template or its lines are
 * counted but never shown.
 */
#include "driver/check_log.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "driver/argument_forms.h"
#include "fido/console.h"
#include "fido/text.h"

namespace quorvex {

void CheckLog::Problem(std::string_view templatePath, std::int32_t line, std::string_view key,
                       std::string_view text) {
  ++problems_;
  // Copies are kept, as the views may point to a caller's temporaries that are gone by
  // EndTemplate.
  pending_.push_back(Pending{line, ShortString(templatePath), ShortString(key), ShortString(text)});
}

void CheckLog::EndTemplate() {
  const auto order = [](const Pending& p) { return p.line > 0 ? p.line : std::numeric_limits<std::int32_t>::max(); };
  // Stable, so problems of the same line stay in the order they were reported.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [&order](const Pending& a, const Pending& b) { return order(a) < order(b); });
  for (const Pending& p : pending_) {
    const ShortString where = p.line > 0 ? ShortString(":") + IntToStr(p.line) : ShortString();
    ConsoleWrite({p.path, where, ": ", p.key, ": ", p.text, "\r\n"});
  }
  pending_.clear();
}

void CheckLog::UnreadableTemplate(std::string_view path, std::uint32_t code) {
  ++problems_;
  ConsoleWrite({path, ": unable to open, rc=#", HexLong(code), "\r\n"});
}

void CheckLog::UnknownArgument(std::string_view argument) {
  ++problems_;
  // "a:TEMPLATE, b:TEMPLATE or c:TEMPLATE"
  ShortString forms;
  const std::size_t count = std::size(kArgumentForms);
  for (std::size_t i = 0; i < count; ++i) {
    forms += ShortString(i == 0 ? "" : i + 1 == count ? " or " : ", ") + kArgumentForms[i].prefix + "TEMPLATE";
  }
  ConsoleWrite({"\"", argument, "\": no report source, which is ", forms, "\r\n"});
}

void CheckLog::Summary(std::size_t arguments) {
  const ShortString count = IntToStr(static_cast<std::int32_t>(arguments));
  if (problems_ == 0) {
    ConsoleWrite({"checked ", count, " argument(s): no problem found\r\n"});
  } else {
    ConsoleWrite({"checked ", count, " argument(s): ", IntToStr(problems_), " problem(s) found\r\n"});
  }
}

}  // namespace quorvex
