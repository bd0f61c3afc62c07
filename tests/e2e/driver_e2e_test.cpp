/*
 * Runs the built programs on their command line and compares exit codes and output. No digest is
 * made here: arguments are refused, templates fail to open, or the area a template names cannot be
 * opened, and such a run still goes on to its closing line and ends with 0. Runs without arguments
 * end with 255, and those that begin with an option stop after its text.
 */
#include <gtest/gtest.h>

#include "e2e/e2e_support.h"
#include "fido/profile.h"

namespace quorvex::testing {
namespace {

TEST(DriverE2E, WithoutArgumentsEachBuildShowsItsBannerAndTheSyntax) {
  TempDir dir;
  // The banner of the plain quorvex depends on the system the tests run on, so it is put together
  // from that profile; the other three are fixed.
  const Profile& native = QUORVEX_NATIVE_PROFILE;
  struct Case {
    const char* program;
    std::string banner;
  } cases[] = {
      {"quorvex", "Quorvex" + std::string(native.tag) + " v" + std::string(native.version)},
      {"quorvex-os2", "Quorvex/os2 v1.2"},
      {"quorvex-w32", "Quorvex/w32 v1.1"},
      {"quorvex-dpmi", "Quorvex/dpmi v1.2"},
  };
  for (const Case& c : cases) {
    ProcessResult r = RunQuorvex(dir.path(), {}, c.program);
    EXPECT_EQ(r.exitCode, 255) << c.program;
    EXPECT_EQ(r.output, c.banner + ", FidoNet area digest cook.\r\n\r\n" +
                            "syntax: quorvex fastecho:fastecho.tpl allfix:allfix.tpl")
        << c.program;
    EXPECT_EQ(r.errors, "") << c.program;
  }
}

TEST(DriverE2E, VersionAndHelpShowTheBannerAndEndWithZero) {
  TempDir dir;
  for (const char* program : {"quorvex", "quorvex-os2", "quorvex-w32", "quorvex-dpmi"}) {
    const ProcessResult version = RunQuorvex(dir.path(), {"--version"}, program);
    // Cutting the output of a run without arguments to the same length compares the two as a
    // prefix. An empty version text would match as well, which the check of its ending rules out.
    const std::string banner = RunQuorvex(dir.path(), {}, program).output.substr(0, version.output.size());
    EXPECT_EQ(version.exitCode, 0) << program;
    EXPECT_EQ(version.output, banner) << program;
    EXPECT_TRUE(version.output.ends_with(", FidoNet area digest cook.\r\n")) << version.output;
  }
  // The option ends the run at once: ignored.tpl does not exist, yet nothing is said of it.
  const ProcessResult help = RunQuorvex(dir.path(), {"--help", "fastecho:ignored.tpl"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.output.starts_with(kBanner + "usage: quorvex ARGUMENT...\r\n")) << help.output;
  EXPECT_NE(help.output.find("\r\n  fastecho:TEMPLATE "), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("\r\n  --check ARGUMENT... "), std::string::npos) << help.output;
  EXPECT_TRUE(help.output.ends_with("\r\nthe manual: man quorvex\r\n")) << help.output;
}

// Only an exact option as the first argument is one; anything else keeps
// its meaning as an argument of a run.
TEST(DriverE2E, WhatIsNoOptionIsAnArgumentAsEver) {
  TempDir dir;
  // The exact --help stands fifth here, so it is refused like the others, with one line for each
  // argument.
  ProcessResult r = RunQuorvex(dir.path(), {"-x", "-h", "--x", "--HELP", "--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, kBanner + "WTF? \"-x\"\r\nWTF? \"-h\"\r\nWTF? \"--x\"\r\nWTF? \"--HELP\"\r\n" +
                          "WTF? \"--help\"\r\n" + EndOfRun());
}

TEST(DriverE2E, PrefixesAreCaseSensitiveAndEchoedWhole) {
  TempDir dir;
  ProcessResult r =
      RunQuorvex(dir.path(), {"FASTECHO:fe.tpl", "AllFix:af.tpl", "", "fastecho", "HPT:h.tpl", "Htick:t.tpl", "htick"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, kBanner + "WTF? \"FASTECHO:fe.tpl\"\r\n" + "WTF? \"AllFix:af.tpl\"\r\n" + "WTF? \"\"\r\n" +
                          "WTF? \"fastecho\"\r\n" + "WTF? \"HPT:h.tpl\"\r\n" + "WTF? \"Htick:t.tpl\"\r\n" +
                          "WTF? \"htick\"\r\n" + EndOfRun());
}

TEST(DriverE2E, MissingTemplatesAreReportedAndTheRunGoesOn) {
  TempDir dir;
  ProcessResult r =
      RunQuorvex(dir.path(), {"fastecho:missing.tpl", "allfix:nodir/x.tpl", "allfix:", "hpt:hpt.tpl", "htick:"});
  EXPECT_EQ(r.exitCode, 0);
  // The code tells a missing file, 2, from a missing directory, 3. An empty name counts as a
  // missing file.
  EXPECT_EQ(r.output, kBanner + "WTF? unable to open \"missing.tpl\", rc=#00000002\r\n\r\n" +
                          "WTF? unable to open \"nodir/x.tpl\", rc=#00000003\r\n\r\n" +
                          "WTF? unable to open \"\", rc=#00000002\r\n\r\n" +
                          "WTF? unable to open \"hpt.tpl\", rc=#00000002\r\n\r\n" +
                          "WTF? unable to open \"\", rc=#00000002\r\n\r\n" + EndOfRun());
}

TEST(DriverE2E, TemplateIsParsedAndAMissingAreaReported) {
  TempDir dir;
  WriteFile(dir / "t.tpl",
            "; a comment: with colon\r\n"
            "\r\n"
            ":\r\n"
            "source : Mx\r\n"
            "Header: upper\n"
            "source: Mnowhere\r\n"
            "header: one\r\n");
  ProcessResult r = RunQuorvex(dir.path(), {"fastecho:t.tpl", "allfix:t.tpl"});
  // Each line that is neither blank nor a comment adds one dot, before any complaint about it:
  // three refused keys and two accepted ones make five. Keys must match to the letter, so a space
  // before the colon or a capital H is enough to be refused.
  const std::string source = "parsing \"t.tpl\".WTF? \"\"\r\n.WTF? \"source \"\r\n.WTF? \"Header\"\r\n..parsed.\r\n"
                             "hmm.. time to scan \"Mnowhere\"...\r\n"
                             "WTF? unable to open this fucked messagebase... ough...\r\n\r\n";
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, kBanner + source + source + EndOfRun());
}

TEST(DriverE2E, InvalidAreaSpecsCannotBeOpened) {
  TempDir dir;
  WriteFile(dir / "empty.tpl", "header: no source\n");
  WriteFile(dir / "bad.tpl", "source: Xsomething\n");
  ProcessResult r = RunQuorvex(dir.path(), {"allfix:empty.tpl", "allfix:bad.tpl"});
  EXPECT_EQ(r.exitCode, 0);
  // A template without a source gives an empty area name, and X is no type letter. Both fail only
  // when the area is opened, so parsing is still reported as done.
  EXPECT_EQ(r.output, kBanner + "parsing \"empty.tpl\".parsed.\r\nhmm.. time to scan \"\"...\r\n" +
                          "WTF? unable to open this fucked messagebase... ough...\r\n\r\n" +
                          "parsing \"bad.tpl\".parsed.\r\nhmm.. time to scan \"Xsomething\"...\r\n" +
                          "WTF? unable to open this fucked messagebase... ough...\r\n\r\n" + EndOfRun());
}

TEST(DriverE2E, ATemplateThatIsADirectoryOrHugeNeverCrashes) {
  TempDir dir;
  // One line of 8 + 1,048,576 characters without a line break at its end still counts as a single
  // line and adds a single dot.
  WriteFile(dir / "huge.tpl", "header: " + std::string(1 << 20, 'z'));
  ProcessResult r = RunQuorvex(dir.path(), {"fastecho:.", "fastecho:huge.tpl"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, kBanner + "WTF? unable to open \".\", rc=#00000005\r\n\r\n" +
                          "parsing \"huge.tpl\".parsed.\r\nhmm.. time to scan \"\"...\r\n" +
                          "WTF? unable to open this fucked messagebase... ough...\r\n\r\n" + EndOfRun());
}

}  // namespace
}  // namespace quorvex::testing
