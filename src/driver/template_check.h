#pragma once
// --check of one report source: its template read as a run reads it, into
// settings that carry over from template to template as a run's do, and
// every problem a run of it would meet or make reported with the template,
// line and key it comes from. The report area is only looked at (no lock,
// nothing opened for writing) and no packet or mark is written.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "driver/argument_forms.h"
#include "driver/check_log.h"
#include "fido/profile.h"
#include "template/template.h"

namespace quorvex {

class MacroEngine;

class TemplateCheck {
 public:
  TemplateCheck(const Profile& profile, CheckLog& log) : profile_(profile), log_(log) {}
  void Check(const ArgumentForm& form, const ShortString& templatePath);

 private:
  // Where a setting got its value: the template and line that gave it last,
  // and which check read that template (0: no template gave it).
  struct Origin {
    ShortString templatePath;
    std::int32_t line = 0;
    int check = 0;
  };
  // The template lines of the blocks' entries, in block order.
  struct BlockLines {
    std::vector<std::int32_t> item, footer;
  };

  void Problem(const Origin& origin, std::string_view key, std::string_view text);
  void CheckEntry(const TemplateEntry& entry);
  void CheckSettings();
  void CheckSource();
  void CheckDestinationDir();
  void CheckArea();
  void CheckAddressGiven(std::string_view key);
  void CheckExpansion(const ArgumentForm& form, const TemplateBlocks& blocks, const BlockLines& lines);
  void CheckLineStarts(MacroEngine& engine, std::string_view key, const std::vector<ShortString>& block,
                       const std::vector<std::int32_t>& lines);
  Origin OriginOf(std::string_view key) const;
  // A value given by an earlier template was checked with it.
  bool ToBeChecked(const Origin& origin) const { return origin.check == 0 || origin.check == checks_; }

  const Profile& profile_;
  CheckLog& log_;
  TemplateSettings settings_;
  std::map<std::string, Origin, std::less<>> origins_;
  ShortString path_;  // of the template being checked
  int checks_ = 0;    // the number of the check under way
};

}  // namespace quorvex
