/*
 * Replays a template entry by entry into the settings, looks at each value as it is read, then at
 * the settings as a whole, and last at the text the macros produce. The template and line that
 * gave a setting are kept with it, which lets a finding name its source and keeps an inherited
 * value from being reported twice. A required setting that no template has given yet is reported
 * again for each template. Findings wait in the log until the template ends.
 */
#include "driver/template_check.h"

#include "fido/file_helpers.h"
#include "fido/text.h"
#include "macro/macro_engine.h"
#include "macro/program_variables.h"
#include "msgbase/area_probe.h"
#include "scan/mark_journal.h"
#include "scan/packet_header.h"

namespace quorvex {

namespace {

// What a report value stands as in the check's expansion: no report value
// holds a control byte, and no "@" makes the marker name a variable.
constexpr char kMarker = '\x1F';

ShortString Quoted(std::string_view text) { return ShortString("\"") + text + "\""; }

// Cut(40, 35) reads "40 characters, of which the packet keeps 35".
ShortString Cut(std::size_t length, std::size_t kept) {
  return IntToStr(static_cast<std::int32_t>(length)) + " characters, of which the packet keeps " +
         IntToStr(static_cast<std::int32_t>(kept));
}

struct FormatNaming {
  AreaKind kind;
  std::string_view name;
  std::string_view letter;
};

constexpr FormatNaming kFormatNames[] = {
    {AreaKind::FidoMsg, "*.MSG area", "M"},
    {AreaKind::Squish, "Squish area", "S"},
    {AreaKind::Jam, "JAM area", "J"},
};

const FormatNaming& NamingOf(AreaKind kind) {
  for (const FormatNaming& naming : kFormatNames) {
    if (naming.kind == kind) return naming;
  }
  // A kind outside the table is named as the first entry, so there is always something to refer
  // to.
  return kFormatNames[0];
}

ShortString Finding(const AreaProbe& probe) {
  switch (probe.finding) {
    case AreaFinding::Opens:
      break;
    case AreaFinding::NoTypeLetter:
      return ShortString("no type letter (M, S or J) before the path");
    case AreaFinding::NotFound:
      return ShortString("no ") + NamingOf(probe.kind).name + " is there";
    case AreaFinding::OtherFormat:
      // The kind is what the type letter claims, the other is what was found at the path.
      return ShortString("the letter names a ") + NamingOf(probe.kind).name + ", but a " +
             NamingOf(probe.other).name + " is there (letter " + NamingOf(probe.other).letter + ")";
    case AreaFinding::FileMissing:
      return Quoted(probe.file) + " is missing";
    case AreaFinding::NoAccess:
      return Quoted(probe.file) + " cannot be opened for reading and writing";
    case AreaFinding::NotThisFormat:
      return Quoted(probe.file) + " does not start as the format's base file does";
  }
  return ShortString();
}

// FTS-4008's form: [-]hhmm, minutes below 60.
bool IsTzutcText(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  // The length test comes first so that text[2], the tens digit of the minutes, exists: "-0530"
  // passes, "0560" does not.
  return text.size() == 4 && text.find_first_not_of("0123456789") == std::string_view::npos && text[2] < '6';
}

bool IsBlockKey(std::string_view key) { return key == kKeyHeader || key == kKeyItem || key == kKeyFooter; }

}  // namespace

void TemplateCheck::Check(const ArgumentForm& form, const ShortString& templatePath) {
  // Counted up before anything is read, so an origin that carries this number belongs to this
  // template.
  ++checks_;
  path_ = templatePath;
  TemplateEntryReader reader(templatePath, profile_);
  if (!reader.IsOpen()) {
    // Written at once; nothing is pending yet, so the early return needs no EndTemplate.
    log_.UnreadableTemplate(templatePath, reader.ErrorCode());
    return;
  }
  TemplateBlocks blocks;
  BlockLines lines;
  TemplateEntry entry;
  while (reader.Next(entry)) {
    if (!ApplyTemplateEntry(entry, settings_, blocks)) {
      Problem(Origin{path_, entry.line}, entry.key, "unknown key");
      continue;
    }
    // Comes after the entry is applied, so an address can be shown as the settings now hold it.
    CheckEntry(entry);
    // Item and footer entries can repeat, so their lines are kept by position: CheckLineStarts
    // pairs the i-th number with the i-th line of the block.
    if (entry.key == kKeyItem) lines.item.push_back(entry.line);
    if (entry.key == kKeyFooter) lines.footer.push_back(entry.line);
    if (!IsBlockKey(entry.key)) origins_[entry.key.str()] = Origin{path_, entry.line, checks_};
  }
  CheckSettings();
  CheckExpansion(form, blocks, lines);
  log_.EndTemplate();
}

void TemplateCheck::Problem(const Origin& origin, std::string_view key, std::string_view text) {
  log_.Problem(origin.templatePath, origin.line, key, text);
}

TemplateCheck::Origin TemplateCheck::OriginOf(std::string_view key) const {
  const auto found = origins_.find(key);
  return found == origins_.end() ? Origin{path_} : found->second;
}

// What one line sets, looked at as soon as it is read.
void TemplateCheck::CheckEntry(const TemplateEntry& entry) {
  const Origin here{path_, entry.line};
  const std::string_view key = entry.key.view();
  const ShortString& value = entry.value;
  if (const FidoAddress* address = AddressSetting(settings_, key)) {
    const ShortString text = TrimBlanks(value);
    // Trimming makes a value of nothing but blanks count as empty.
    if (text.empty()) {
      Problem(here, key, "empty, so the address stays " + FormatAddressFull(*address).str());
    } else if (!IsWholeAddress(text)) {
      Problem(here, key,
              Quoted(value) + " holds text the address parser ignores: it is read as " +
                  FormatAddressFull(*address).str());
    }
  } else if ((key == kKeyMsgFromName || key == kKeyMsgToName) && value.size() > kPacketNameLength) {
    Problem(here, key, Cut(value.size(), kPacketNameLength));
  } else if (key == kKeyPktPassword && value.size() > kPacketPasswordSize) {
    Problem(here, key, Cut(value.size(), kPacketPasswordSize));
  } else if (key == kKeyMsgTzutc && !value.empty() && value != kTzutcAuto && !IsTzutcText(value)) {
    Problem(here, key, Quoted(value) + " is neither auto nor an offset written [-]hhmm");
  }
}

// Runs after the last entry, since a later line may still change a setting.
void TemplateCheck::CheckSettings() {
  CheckSource();
  CheckDestinationDir();
  CheckArea();
  for (std::string_view key : {kKeyPktSource, kKeyPktDestination, kKeyMsgFromAddress}) CheckAddressGiven(key);
}

void TemplateCheck::CheckSource() {
  const Origin origin = OriginOf(kKeySource);
  // If template 1 gives the source and template 2 does not, the origin in check 2 still says 1, so
  // the area is not probed again.
  if (!ToBeChecked(origin)) return;
  if (origin.check == 0) {
    Problem(origin, kKeySource, "not set, so there is no report area to read");
    return;
  }
  const AreaProbe probe = ProbeArea(settings_.source, profile_);
  if (probe.finding != AreaFinding::Opens) {
    Problem(origin, kKeySource, Quoted(settings_.source) + ": " + Finding(probe));
    return;
  }
  // Only a run, under the area's lock, may finish or remove a journal.
  const ShortString journal = MarkJournalPath(settings_.source);
  if (FileExists(journal)) {
    Problem(origin, kKeySource,
            Quoted(journal) + " is there: a run is at work on the area, or one was stopped before its marks " +
                "were done; the next run finishes them first");
  }
}

void TemplateCheck::CheckDestinationDir() {
  const Origin origin = OriginOf(kKeyDestinationDir);
  if (!ToBeChecked(origin)) return;
  const ShortString& dir = settings_.destinationDir;
  // An empty setting means the current directory, named in words here and tested as "." below.
  const ShortString where = dir.empty() ? ShortString("the current directory") : Quoted(dir);
  if (!DirectoryExists(dir)) {
    Problem(origin, kKeyDestinationDir, where + " does not exist");
  } else if (!MayCreateFilesIn(dir.empty() ? ShortString(".") : dir)) {
    Problem(origin, kKeyDestinationDir, "no packet can be created in " + where.str());
  }
}

void TemplateCheck::CheckArea() {
  const Origin origin = OriginOf(kKeyMsgArea);
  if (!ToBeChecked(origin) || !settings_.msgArea.empty()) return;
  Problem(origin, kKeyMsgArea,
          ShortString(origin.check == 0 ? "not set" : "empty") +
              ", so the AREA: line has no tag and a tosser takes the digest for a netmail");
}

void TemplateCheck::CheckAddressGiven(std::string_view key) {
  const Origin origin = OriginOf(key);
  // ToBeChecked is not needed: an address that was given has already been looked at by CheckEntry.
  if (origin.check == 0) Problem(origin, key, "not set, so the address is 0:0/0");
}

// A run's expansion of the header, the subject, one item and the footer, with
// every value from report text standing as a marker.
void TemplateCheck::CheckExpansion(const ArgumentForm& form, const TemplateBlocks& blocks, const BlockLines& lines) {
  MacroEngine engine(profile_);
  DefineProgramVariables(engine, profile_, settings_.msgFromAddress);
  engine.AddVariable("@count", "1");
  // The expanded text is dropped, but the same engine goes on to the subject and the blocks, so
  // the header has to go through it first.
  for (const ShortString& line : blocks.header) engine.ExpandLine(line);
  const Origin subjectOrigin = OriginOf(kKeyMsgSubject);
  const ShortString subject = engine.ExpandLine(settings_.msgSubject);
  // Measured after expansion, and only if this template gave the subject; an inherited one was
  // measured with the template that gave it.
  if (subjectOrigin.check == checks_ && subject.size() > kPacketSubjectLength) {
    Problem(subjectOrigin, kKeyMsgSubject, Cut(subject.size(), kPacketSubjectLength) + " once expanded");
  }
  // Words count from 1 and the first empty one ends the list: "@name @comment" gives two variables
  // and stops at word 3. They are added after the subject, so only items and footers are expanded
  // with markers.
  for (int word = 1;; ++word) {
    const ShortString name = ExtractWord(word, form.reportVariables, kSpaceOnly);
    if (name.empty()) break;
    engine.AddVariable(name, ShortString(1, kMarker) + name.substr(1) + ShortString(1, kMarker));
  }
  CheckLineStarts(engine, kKeyItem, blocks.item, lines.item);
  CheckLineStarts(engine, kKeyFooter, blocks.footer, lines.footer);
}

// A digest line that starts with a report value is the report's to shape: a
// value such as "--- " or " * Origin:" would end the message there.
void TemplateCheck::CheckLineStarts(MacroEngine& engine, std::string_view key, const std::vector<ShortString>& block,
                                    const std::vector<std::int32_t>& lines) {
  for (std::size_t i = 0; i < block.size(); ++i) {
    const ShortString expanded = engine.ExpandLine(block[i]);
    // LineConsumed is asked about the line just expanded, and the empty test keeps expanded[0] in
    // range.
    if (engine.LineConsumed() || expanded.empty() || expanded[0] != kMarker) continue;
    // "@name wrote" expands to marker, name, marker, " wrote": the second marker is at index 5, so
    // substr(1, 4) gives "name".
    const ShortString variable = ShortString("@") + expanded.substr(1, expanded.find(kMarker, 1) - 1);
    Problem(Origin{path_, lines[i]}, key,
            "starts with " + variable.str() + ", report text that could make it a tear or origin line; " +
                "begin with text of your own");
  }
}

}  // namespace quorvex
