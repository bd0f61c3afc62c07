// The Debian package of this build tree, made with cpack as the README says:
// its control fields, its contents, and its program run from the unpacked
// tree.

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
// sorted.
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

TEST(Package, DebianPackageHoldsWhatIsInstalledAndNamesItsLibraries) {
  QUORVEX_REQUIRE_TOOL(dpkgDeb, "dpkg-deb", "dpkg");
  // cpack computes the dependencies with dpkg-shlibdeps and finds the
  // executables with file.
  QUORVEX_REQUIRE_TOOL(shlibdeps, "dpkg-shlibdeps", "dpkg-dev");
  QUORVEX_REQUIRE_TOOL(file, "file", "file");
  TempDir dir;
  const ProcessResult pack = RunProcess(QUORVEX_CPACK_COMMAND, {"-G", "DEB", "-B", dir.path()}, QUORVEX_BINARY_DIR);
  ASSERT_EQ(pack.exitCode, 0) << pack.output << pack.errors;
  std::string deb;
  for (const std::string& name : ListDirectory(dir.path())) {
    if (name.ends_with(".deb")) deb = dir / name;
  }
  ASSERT_NE(deb, "") << pack.output;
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

  std::vector<std::string> expected = {
      "usr/bin/quorvex",
      "usr/bin/quorvex-dpmi",
      "usr/bin/quorvex-os2",
      "usr/bin/quorvex-w32",
      "usr/share/doc/quorvex/examples/README",
      "usr/share/doc/quorvex/examples/allfix.tpl",
      "usr/share/doc/quorvex/examples/fastecho.tpl",
      "usr/share/doc/quorvex/examples/hpt.tpl",
      "usr/share/doc/quorvex/examples/htick.tpl",
      "usr/share/doc/quorvex/examples/jam.tpl",
      "usr/share/doc/quorvex/examples/squish.tpl",
  };
  for (const char* area : {"reports", "squish", "jam", "robots"}) {
    for (const std::string& file : ListDirectory(std::string(QUORVEX_SOURCE_DIR) + "/examples/" + area)) {
      expected.push_back("usr/share/doc/quorvex/examples/" + std::string(area) + "/" + file);
    }
  }
  expected.push_back("usr/share/man/man1/quorvex.1.gz");
  std::sort(expected.begin(), expected.end());
  const ProcessResult contents = RunProcess(dpkgDeb, {"--contents", deb}, "");
  ASSERT_EQ(contents.exitCode, 0) << contents.errors;
  EXPECT_EQ(PackagedFiles(contents.output), expected) << contents.output;

  const ProcessResult unpack = RunProcess(dpkgDeb, {"--extract", deb, dir / "root"}, "");
  ASSERT_EQ(unpack.exitCode, 0) << unpack.errors;
  const ProcessResult run = RunProcess(dir / "root/usr/bin/quorvex", {}, dir.path());
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, kBanner + "syntax: quorvex fastecho:fastecho.tpl allfix:allfix.tpl");
}

}  // namespace
}  // namespace quorvex::testing
