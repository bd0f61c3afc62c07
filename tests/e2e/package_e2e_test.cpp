// The Debian package of this build tree, made with cpack as the README says:
// its control fields, the files it must hold, its program run from the
// unpacked tree, and what lintian says of it.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace quorvex::testing {
namespace {

// "Key: value" lines of dpkg-deb --field; continuation lines are left out.
std::map<std::string, std::string> ControlFields(const std::string& text) {
  std::map<std::string, std::string> fields;
  for (const std::string& line : SplitLines(text)) {
    const std::size_t colon = line.find(": ");
    if (!line.empty() && line[0] != ' ' && colon != std::string::npos) {
      fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
  }
  return fields;
}

// The files (not directories) that dpkg-deb --contents lists, without "./",
// sorted; a link as "name -> target".
std::vector<std::string> PackagedFiles(const std::string& listing) {
  std::vector<std::string> files;
  for (const std::string& line : SplitLines(listing)) {
    const std::size_t path = line.find(" ./");
    if (line.empty() || line[0] == 'd' || path == std::string::npos) continue;
    files.push_back(line.substr(path + 3));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// cpack in this build tree, the package into the directory; its path, or
// empty when none was made.
std::string BuildPackage(const TempDir& dir) {
  const ProcessResult pack = RunProcess(QUORVEX_CPACK_COMMAND, {"-G", "DEB", "-B", dir.path()}, QUORVEX_BINARY_DIR);
  EXPECT_EQ(pack.exitCode, 0) << pack.output << pack.errors;
  for (const std::string& name : ListDirectory(dir.path())) {
    if (name.ends_with(".deb")) return dir / name;
  }
  ADD_FAILURE() << "no package: " << pack.output;
  return "";
}

// cpack computes the dependencies with dpkg-shlibdeps and finds the
// executables with file.
#define QUORVEX_REQUIRE_PACKAGING_TOOLS()                              \
  QUORVEX_REQUIRE_TOOL(shlibdeps, "dpkg-shlibdeps", "dpkg-dev");      \
  QUORVEX_REQUIRE_TOOL(file, "file", "file")

TEST(Package, DebianPackageHoldsWhatIsInstalledAndNamesItsLibraries) {
  QUORVEX_REQUIRE_TOOL(dpkgDeb, "dpkg-deb", "dpkg");
  QUORVEX_REQUIRE_PACKAGING_TOOLS();
  TempDir dir;
  const std::string deb = BuildPackage(dir);
  ASSERT_NE(deb, "");
  EXPECT_NE(deb.find("/quorvex_1.2_"), std::string::npos) << deb;

  const ProcessResult info = RunProcess(dpkgDeb, {"--field", deb}, "");
  ASSERT_EQ(info.exitCode, 0) << info.errors;
  std::map<std::string, std::string> fields = ControlFields(info.output);
  EXPECT_EQ(fields["Package"], "quorvex");
  EXPECT_EQ(fields["Version"], "1.2");
  EXPECT_EQ(fields["Section"], "net");
  EXPECT_NE(fields["Maintainer"].find(" <"), std::string::npos) << fields["Maintainer"];
  EXPECT_TRUE(fields["Maintainer"].ends_with(">")) << fields["Maintainer"];
  EXPECT_NE(fields["Description"], "");
  EXPECT_LE(fields["Description"].size(), 79u);
  for (const char* library : {"libc6 (>= ", "libstdc++6 (>= "}) {
    EXPECT_NE(fields["Depends"].find(library), std::string::npos) << fields["Depends"];
  }

  // Debian's policy wants the copyright and the changelog beside the
  // examples, and a manual page for every program.
  std::vector<std::string> expected = {
      "usr/bin/quorvex",
      "usr/bin/quorvex-dpmi",
      "usr/bin/quorvex-os2",
      "usr/bin/quorvex-w32",
      "usr/share/doc/quorvex/changelog.gz",
      "usr/share/doc/quorvex/copyright",
      "usr/share/doc/quorvex/examples/README",
      "usr/share/doc/quorvex/examples/allfix.tpl",
      "usr/share/doc/quorvex/examples/fastecho.tpl",
      "usr/share/doc/quorvex/examples/hpt.tpl",
      "usr/share/doc/quorvex/examples/htick.tpl",
      "usr/share/doc/quorvex/examples/jam.tpl",
      "usr/share/doc/quorvex/examples/quorvex.service",
      "usr/share/doc/quorvex/examples/quorvex.timer",
      "usr/share/doc/quorvex/examples/squish.tpl",
      "usr/share/man/man1/quorvex-dpmi.1.gz -> quorvex.1.gz",
      "usr/share/man/man1/quorvex-os2.1.gz -> quorvex.1.gz",
      "usr/share/man/man1/quorvex-w32.1.gz -> quorvex.1.gz",
      "usr/share/man/man1/quorvex.1.gz",
  };
  for (const char* area : {"reports", "squish", "jam", "robots"}) {
    for (const std::string& file : ListDirectory(std::string(QUORVEX_SOURCE_DIR) + "/examples/" + area)) {
      expected.push_back("usr/share/doc/quorvex/examples/" + std::string(area) + "/" + file);
    }
  }
  const ProcessResult contents = RunProcess(dpkgDeb, {"--contents", deb}, "");
  ASSERT_EQ(contents.exitCode, 0) << contents.errors;
  const std::vector<std::string> packaged = PackagedFiles(contents.output);
  for (const std::string& file : expected) {
    EXPECT_TRUE(std::binary_search(packaged.begin(), packaged.end(), file)) << file << " is missing";
  }

  const ProcessResult unpack = RunProcess(dpkgDeb, {"--extract", deb, dir / "root"}, "");
  ASSERT_EQ(unpack.exitCode, 0) << unpack.errors;
  const ProcessResult run = RunProcess(dir / "root/usr/bin/quorvex", {}, dir.path());
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, kBanner + "syntax: quorvex fastecho:fastecho.tpl allfix:allfix.tpl");
  const std::string copyright = ReadFile(dir / "root/usr/share/doc/quorvex/copyright");
  EXPECT_TRUE(copyright.starts_with("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
      << copyright;
  EXPECT_NE(copyright.find("\nLicense: Expat\n Permission is hereby granted"), std::string::npos) << copyright;
}

// Not an error nor a warning: nothing Debian's policy would refuse.
TEST(Package, LintianFindsNothingToObject) {
  QUORVEX_REQUIRE_TOOL(lintian, "lintian", "lintian");
  QUORVEX_REQUIRE_PACKAGING_TOOLS();
  TempDir dir;
  const std::string deb = BuildPackage(dir);
  ASSERT_NE(deb, "");
  const ProcessResult r = RunInCLocale(lintian, {"--fail-on", "error,warning", deb});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const std::string& line : SplitLines(r.output)) {
    EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ")) << line;
  }
}

}  // namespace
}  // namespace quorvex::testing
