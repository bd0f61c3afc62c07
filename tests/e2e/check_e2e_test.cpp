// --check as a sysop runs it before the night: each fault of a template on a
// line of its own, named by template, line and key; nothing on disk changed
// and no lock taken, so a run afterwards digests as it would have anyway.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "support/fixtures.h"
#include "support/report_fixtures.h"
#include "support/tosser_lock.h"

namespace quorvex::testing {
namespace {

// A template in which the check finds no fault, so that whatever a case reports comes from the one
// line it changed. The numbers at the right are the line numbers that the expected messages and
// the cases refer to; a line inserted here shifts those after it.
const std::vector<std::string> kCleanTemplate = {
    "source: Mreports",                               // 1
    "destination-dir: out",                           // 2
    "destination-pkt-source: 2:5020/9999.1",          // 3
    "destination-pkt-destination: 2:5020/9999",       // 4
    "destination-pkt-password: ELK",                  // 5
    "destination-msg-area: NEW.AREAS",                // 6
    "destination-msg-from-address: 2:5020/9999",      // 7
    "destination-msg-from-name: Area Robot",          // 8
    "destination-msg-to-name: All",                   // 9
    "destination-msg-subject: @count new area(s)",    // 10
    "destination-msg-chrs: CP866 2",                  // 11
    "destination-msg-tzutc: auto",                    // 12
    "item: @assign @tag @name",                       // 13
    "item: @pad @tag 16",                             // 14
    "item:  @tag by @by",                             // 15
    "footer: --- Quorvex",                            // 16
    "footer:  * Origin: Area robot (@originaddress)", // 17
};

// The closing line for one argument with one fault. As the output is compared whole, a second
// fault set off by the same change would fail the case.
const std::string kProblemLine = "checked 1 argument(s): 1 problem(s) found\r\n";
const std::string kNoProblem = "checked 1 argument(s): no problem found\r\n";

// Gives each test its own directory with a readable *.MSG area, an empty packet directory and two
// damaged message bases for the source cases to name.
class Check : public ::testing::Test {
 protected:
  Check() {
    std::filesystem::create_directories(dir / "reports");
    std::filesystem::create_directories(dir / "out");
    // One genuine report, so that the area named by the clean template exists and is not empty.
    WriteFile(dir / "reports/1.msg", BuildMsgFile(FastEchoReport("Created RU.LINUX 2:5020/52\r")));
    // The three files of a JAM base are there but hold no valid content, so the check has to get
    // past their presence and look at how the base file starts.
    for (const char* extension : {".jhr", ".jdx", ".jdt"}) WriteFile(dir / ("junk" + std::string(extension)), "junk");
    // A Squish data file without its index, so the missing half.sqi is what gets reported.
    WriteFile(dir / "half.sqd", std::string(256, '\0'));
  }

  // The clean template with line n (from 1) replaced, or left out when the
  // replacement is empty.
  static std::string TemplateWith(std::size_t n, const std::string& replacement) {
    std::string text;
    for (std::size_t i = 0; i < kCleanTemplate.size(); ++i) {
      // Lines count from 1 here, so an n of 0 matches none and yields the clean template
      // unchanged.
      const std::string& line = i + 1 == n ? replacement : kCleanTemplate[i];
      // A line left out takes its line end with it, so the lines behind it move up by one. The
      // cases that use this expect a message without a line number, since a key that is not set
      // has no line.
      if (!line.empty()) text += line + "\n";
    }
    return text;
  }

  TempDir dir;
};

// Each case changes one line, runs the real program on the result and compares the whole output,
// so a message too many fails as surely as one missing.
TEST_F(Check, EachFaultIsOneLineNamingTemplateLineAndKey) {
  // One character more than the 35 that the packet keeps of a name.
  const std::string longName(36, 'n');
  // The text is 78 characters long as written. The expected message says 73, because the six
  // characters of @count are reckoned as a single one, the least it can expand to: 78 - 6 + 1 =
  // 73, still above 71.
  const std::string longSubject = "@count new areas, with the systems that asked for them and the links they have";
  const struct {
    // The prefix matters to the outcome: a line that starts with @comment is a fault under allfix,
    // where it is report text, but not under fastecho.
    const char* prefix;
    // The template line to replace, from 1; 0 leaves the template as it is.
    std::size_t line;
    std::string replacement;
    std::string problem;  // empty: none
  } cases[] = {
      {"fastecho:", 9, "destination-msg-to-nam: All", "t.tpl:9: destination-msg-to-nam: unknown key"},
      {"fastecho:", 1, "source: Mnowhere", "t.tpl:1: source: \"Mnowhere\": no *.MSG area is there"},
      {"fastecho:", 1, "source: Sreports",
       "t.tpl:1: source: \"Sreports\": the letter names a Squish area, but a *.MSG area is there (letter M)"},
      {"fastecho:", 1, "source: Jjunk",
       "t.tpl:1: source: \"Jjunk\": \"junk.jhr\" does not start as the format's base file does"},
      {"fastecho:", 1, "source: Shalf", "t.tpl:1: source: \"Shalf\": \"half.sqi\" is missing"},
      {"fastecho:", 1, "source: reports",
       "t.tpl:1: source: \"reports\": no type letter (M, S or J) before the path"},
      {"fastecho:", 1, "", "t.tpl: source: not set, so there is no report area to read"},
      {"fastecho:", 2, "destination-dir: nowhere", "t.tpl:2: destination-dir: \"nowhere/\" does not exist"},
      {"fastecho:", 3, "destination-pkt-source: 2:5020/9999.1x",
       "t.tpl:3: destination-pkt-source: \"2:5020/9999.1x\" holds text the address parser ignores: it is read as "
       "2:5020/9999.0"},
      {"fastecho:", 4, "destination-pkt-destination: 2:5020",
       "t.tpl:4: destination-pkt-destination: \"2:5020\" holds text the address parser ignores: it is read as "
       "0:0/0.0"},
      {"fastecho:", 4, "", "t.tpl: destination-pkt-destination: not set, so the address is 0:0/0"},
      {"fastecho:", 5, "destination-pkt-password: LONGPASSWORD",
       "t.tpl:5: destination-pkt-password: 12 characters, of which the packet keeps 8"},
      {"fastecho:", 6, "destination-msg-area:",
       "t.tpl:6: destination-msg-area: empty, so the AREA: line has no tag and a tosser takes the digest for a "
       "netmail"},
      {"fastecho:", 6, "",
       "t.tpl: destination-msg-area: not set, so the AREA: line has no tag and a tosser takes the digest for a "
       "netmail"},
      {"fastecho:", 8, "destination-msg-from-name: " + longName,
       "t.tpl:8: destination-msg-from-name: 36 characters, of which the packet keeps 35"},
      {"fastecho:", 9, "destination-msg-to-name: " + longName,
       "t.tpl:9: destination-msg-to-name: 36 characters, of which the packet keeps 35"},
      {"fastecho:", 10, "destination-msg-subject: " + longSubject,
       "t.tpl:10: destination-msg-subject: 73 characters, of which the packet keeps 71 once expanded"},
      {"fastecho:", 12, "destination-msg-tzutc: +0300",
       "t.tpl:12: destination-msg-tzutc: \"+0300\" is neither auto nor an offset written [-]hhmm"},
      {"fastecho:", 15, "item: @tag by @by",
       "t.tpl:15: item: starts with @name, report text that could make it a tear or origin line; begin with text "
       "of your own"},
      {"allfix:", 15, "item: @comment",
       "t.tpl:15: item: starts with @comment, report text that could make it a tear or origin line; begin with "
       "text of your own"},
      {"fastecho:", 16, "footer: @name",
       "t.tpl:16: footer: starts with @name, report text that could make it a tear or origin line; begin with "
       "text of your own"},
      // Sound after all: blanks around an address, a FastEcho template that
      // starts a line with what is an ALLFIX value, an offset west of UTC.
      {"fastecho:", 3, "destination-pkt-source:  2:5020/9999.1 \t", ""},
      {"fastecho:", 15, "item: @comment", ""},
      {"fastecho:", 12, "destination-msg-tzutc: -0500", ""},
      {"allfix:", 0, "", ""},
  };
  for (const auto& c : cases) {
    // The same file is overwritten for each case, so no case sees the line changed by the one
    // before.
    WriteFile(dir / "t.tpl", TemplateWith(c.line, c.replacement));
    const ProcessResult r = RunQuorvex(dir.path(), {"--check", c.prefix + std::string("t.tpl")});
    // The check ends with 2 when it found a problem and with 0 when it found none.
    EXPECT_EQ(r.exitCode, c.problem.empty() ? 0 : 2) << c.replacement;
    EXPECT_EQ(r.output, kBanner + (c.problem.empty() ? kNoProblem : c.problem + "\r\n" + kProblemLine))
        << c.replacement;
  }
  // Looked at after all the cases, so a packet written by one of them would still be found here.
  EXPECT_EQ(ListDirectory(dir / "out"), std::vector<std::string>{});
}

// A journal of pending marks beside the area is named, and left for the run
// that takes the area's lock to finish.
TEST_F(Check, AJournalOfPendingMarksIsNamedAndLeftAsItIs) {
  WriteFile(dir / "t.tpl", TemplateWith(0, ""));
  WriteFile(dir / "reports/marks.jnl", "QVMJ");
  const ProcessResult r = RunQuorvex(dir.path(), {"--check", "fastecho:t.tpl"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.output, kBanner +
                          "t.tpl:1: source: \"reports/marks.jnl\" is there: a run is at work on the area, or one "
                          "was stopped before its marks were done; the next run finishes them first\r\n" +
                          kProblemLine);
  // The check must neither finish the journal nor remove it, so its bytes are read back.
  EXPECT_EQ(ReadFile(dir / "reports/marks.jnl"), "QVMJ");
}

// Settings carry over as in a run: what the first template gave is checked
// with it, once; what no template gave counts for each.
TEST_F(Check, SettingsCarryOverFromTemplateToTemplateAsInARun) {
  // The first template supplies the settings and one fault, a packet directory that does not
  // exist.
  WriteFile(dir / "first.tpl", TemplateWith(2, "destination-dir: nowhere"));
  // This template sets nothing itself. It passes without a message because the settings of the
  // first one still hold, and the directory fault is not repeated for it. The second blank after
  // the colon becomes part of the value, so the item does not start with report text.
  WriteFile(dir / "second.tpl", "item:  @name\n");
  // The same content as second.tpl, but checked in a run of its own, where no earlier template has
  // set anything.
  WriteFile(dir / "bare.tpl", "item:  @name\n");
  ProcessResult r =
      RunQuorvex(dir.path(), {"--check", "fastecho:first.tpl", "allfix:second.tpl", "-x", "allfix:missing.tpl"});
  // An argument without a report source and a template that cannot be opened count as problems but
  // do not stop the check. Together with the directory that makes 3 problems in 4 arguments.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.output, kBanner + "first.tpl:2: destination-dir: \"nowhere/\" does not exist\r\n" +
                          "\"-x\": no report source, which is fastecho:TEMPLATE, allfix:TEMPLATE, hpt:TEMPLATE or htick:TEMPLATE\r\n" +
                          "missing.tpl: unable to open, rc=#00000002\r\n" +
                          "checked 4 argument(s): 3 problem(s) found\r\n");

  // A new process starts with empty settings, so the same single line now brings five problems:
  // the source, the message area and the three addresses. Names, subject, password and packet
  // directory may stay unset without a message.
  r = RunQuorvex(dir.path(), {"--check", "fastecho:bare.tpl"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.output, kBanner + "bare.tpl: source: not set, so there is no report area to read\r\n" +
                          "bare.tpl: destination-msg-area: not set, so the AREA: line has no tag and a tosser "
                          "takes the digest for a netmail\r\n" +
                          "bare.tpl: destination-pkt-source: not set, so the address is 0:0/0\r\n" +
                          "bare.tpl: destination-pkt-destination: not set, so the address is 0:0/0\r\n" +
                          "bare.tpl: destination-msg-from-address: not set, so the address is 0:0/0\r\n" +
                          "checked 1 argument(s): 5 problem(s) found\r\n");

  // With nothing to check the program prints its syntax and ends with 255, which keeps a wrong
  // call apart from a template with problems.
  r = RunQuorvex(dir.path(), {"--check"});
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.output, kBanner + "syntax: quorvex --check fastecho:fastecho.tpl allfix:allfix.tpl\r\n");
}

// Every file and directory under the root: its bytes (none for a
// directory) and its modification time.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> Snapshot(const std::string& root) {
  // Ordered by path, so two snapshots compare equal whatever order the directory is walked in.
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string path = entry.path().string();
    // The time is kept beside the bytes because rewriting a file with the same content would not
    // show otherwise. A directory's own time also gives away a file that was created in it and
    // deleted again.
    files[path] = {entry.is_directory() ? std::string() : ReadFile(path), entry.last_write_time()};
  }
  return files;
}

// The four examples, each area in its format, checked while tossers hold the
// Squish and JAM areas: the check neither waits for them nor writes a byte,
// and the run that follows digests exactly what a run without it does.
TEST(CheckedExamples, NothingIsWrittenNoLockIsTakenAndTheRunIsAsEver) {
  const std::filesystem::path examples = std::string(QUORVEX_SOURCE_DIR) + "/examples";
  const std::vector<std::string> args = {"fastecho:fastecho.tpl", "allfix:allfix.tpl", "fastecho:squish.tpl",
                                         "allfix:jam.tpl"};
  // Two copies of the same examples: one is checked and then run, the other only run, which makes
  // it the measure for the first.
  TempDir checked, unchecked;
  for (const TempDir* dir : {&checked, &unchecked}) {
    for (const char* entry : {"reports", "squish", "jam", "fastecho.tpl", "allfix.tpl", "squish.tpl", "jam.tpl"}) {
      std::filesystem::copy(examples / entry, *dir / entry, std::filesystem::copy_options::recursive);
    }
    // Starts empty in both copies, so the packets counted at the end are those of the runs.
    std::filesystem::create_directory(*dir / "out");
  }
  {
    // The tossers take their locks before the check starts and keep them until it has returned.
    Tosser squish(checked / "squish/reports.sqd");
    Tosser jam(checked / "jam/reports.jhr");
    // Without both locks in place the rest would prove nothing about waiting, so the test stops
    // here.
    ASSERT_TRUE(squish.Held() && jam.Held());
    // Taken once the tossers hold their files, so that nothing they did while locking counts as a
    // change made by the check.
    const auto before = Snapshot(checked.path());
    std::vector<std::string> checkArgs = {"--check"};
    checkArgs.insert(checkArgs.end(), args.begin(), args.end());
    const ProcessResult check = RunQuorvex(checked.path(), checkArgs);
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.output, kBanner + "checked 4 argument(s): no problem found\r\n");
    // Both locks are still held after the check has returned, so it cannot have waited for their
    // release.
    EXPECT_FALSE(squish.HasLetGo() || jam.HasLetGo());
    // Covers the whole directory, so a lock file, a journal or a packet left behind would show as
    // well as a changed area.
    EXPECT_EQ(Snapshot(checked.path()), before);
    // Let go before the real run below, which works on these same areas.
    squish.LetGo();
    jam.LetGo();
    EXPECT_TRUE(squish.SawFileUnchanged() && jam.SawFileUnchanged());
  }

  // The same arguments as in the check, now without the option, in the copy that was checked and
  // in the one that was not.
  const ProcessResult afterCheck = RunQuorvex(checked.path(), args);
  const ProcessResult alone = RunQuorvex(unchecked.path(), args);
  EXPECT_EQ(afterCheck.exitCode, 1);
  EXPECT_EQ(alone.exitCode, 1);
  // One packet for each of the four templates, which shows that the run did digest and that the
  // comparisons below are not between two runs that did nothing.
  EXPECT_EQ(ListDirectory(checked / "out").size(), 4u);
  // The packet names are masked, so that they do not count as a difference between the two
  // outputs.
  EXPECT_EQ(MaskedPacketNames(afterCheck.output), MaskedPacketNames(alone.output));
  // The files of the three areas that are compared byte for byte: after a check, the run must
  // leave them just as a run without one does.
  for (const char* file : {"reports/1.msg", "reports/4.msg", "squish/reports.sqd", "squish/reports.sqi",
                           "jam/reports.jhr", "jam/reports.jdx", "jam/reports.jdt"}) {
    EXPECT_EQ(ReadFile(checked / file), ReadFile(unchecked / file)) << file;
  }
}

}  // namespace
}  // namespace quorvex::testing
