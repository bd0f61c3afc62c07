// What the system calls of a whole run make durable, and in which order, as
// strace sees them: the journal of pending marks and its entry before the
// temporary packet file is made, that file's entry before the journal says
// it exists, the packet's bytes before its name, the name before a mark, and
// every byte a run wrote before the journal goes. A crash of the system at
// any call then leaves the packet whole or absent and the marks to come.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace quorvex::testing {
namespace {

// One call of the trace that matters here, with the file it acts on (as
// strace -y names the descriptor) or the names it is given.
struct TracedCall {
  std::string call;  // "open", "write", "fsync", "rename", "unlink"
  std::string path;
  std::string to{};  // of a rename
};

// The text between the first quote pair after from, or of the first
// descriptor's <path>.
std::string Quoted(const std::string& line, std::size_t from = 0) {
  const std::size_t start = line.find('"', from);
  return start == std::string::npos ? "" : line.substr(start + 1, line.find('"', start + 1) - start - 1);
}
std::string Described(const std::string& line) {
  const std::size_t start = line.find('<');
  return start == std::string::npos ? "" : line.substr(start + 1, line.find('>', start) - start - 1);
}

// Names given relative to the working directory are made absolute, as strace
// shows the paths of descriptors.
std::vector<TracedCall> ReadTrace(const std::string& trace, const std::string& workingDirectory) {
  const auto absolute = [&](const std::string& path) {
    return path.empty() || path.front() == '/' ? path : workingDirectory + "/" + path;
  };
  std::vector<TracedCall> calls;
  for (const std::string& line : SplitLines(trace)) {
    // Each line starts with the process id, padded with spaces.
    const std::size_t name = line.find_first_not_of(' ', line.find(' '));
    const std::string call = line.substr(name, line.find('(', name) - name);
    const bool failed = line.find(") = -1") != std::string::npos;
    if (failed) continue;
    if (call == "openat" && line.find("O_CREAT") != std::string::npos) {
      calls.push_back({"open", absolute(Quoted(line))});
    } else if (call == "pwrite64" || call == "fsync") {
      calls.push_back({call == "fsync" ? "fsync" : "write", Described(line)});
    } else if (call == "renameat2" || call == "link") {
      const std::string from = Quoted(line);
      calls.push_back({"rename", absolute(from), absolute(Quoted(line, line.find(from) + from.size() + 1))});
    } else if (call == "unlink") {
      calls.push_back({"unlink", absolute(Quoted(line))});
    }
  }
  return calls;
}

struct TracedFormat {
  const char* name;
  char letter;
  // Puts the husky library's area "reports" into the directory.
  void (*lay)(const std::string& dir);
  const char* journal;  // relative to the directory
};

std::string Fixture(const std::string& name) { return std::string(QUORVEX_SOURCE_DIR) + "/tests/msgbase/" + name; }

void LayMsg(const std::string& dir) {
  std::filesystem::copy(Fixture("msg/fixtures"), dir + "/reports");
  std::filesystem::remove(dir + "/reports/README.md");
}
void LaySquish(const std::string& dir) {
  for (const char* extension : {".sqd", ".sqi"}) {
    std::filesystem::copy_file(Fixture(std::string("squish/fixtures/reports") + extension), dir + "/reports" + extension);
  }
}
void LayJam(const std::string& dir) {
  for (const char* extension : {".jhr", ".jdx", ".jdt"}) {
    std::filesystem::copy_file(Fixture(std::string("jam/fixtures/reports") + extension), dir + "/reports" + extension);
  }
}

void PrintTo(const TracedFormat& format, std::ostream* os) { *os << format.name; }

const TracedFormat kFormats[] = {
    {"Msg", 'M', LayMsg, "reports/marks.jnl"},
    {"Squish", 'S', LaySquish, "reports.jnl"},
    {"Jam", 'J', LayJam, "reports.jnl"},
};

class TracedRun : public ::testing::TestWithParam<TracedFormat> {
 protected:
  // The format's area and a template that digests it into out/.
  void LayArea() {
    const TracedFormat& format = GetParam();
    format.lay(dir.path());
    testing::MakeTestDirectory(dir / "out");
    WriteFile(dir / "fe.tpl", std::string("source: ") + format.letter +
                                  "reports\ndestination-dir: out\ndestination-msg-area: NEW.AREAS\nitem: @name\n");
  }
  // The calls of a run on the area laid, in order. The leak check of a
  // sanitized build cannot work under ptrace and would fail the run.
  std::vector<TracedCall> Trace(const std::string& strace, int exitCode) {
    const ProcessResult run =
        RunProcess(strace, {"-f", "-qq", "-y", "-o", dir / "trace", "-e", "trace=openat,pwrite64,fsync,renameat2,link,unlink",
                            "-E", "ASAN_OPTIONS=detect_leaks=0", BuiltProgram("quorvex"), "fastecho:fe.tpl"},
                   dir.path());
    EXPECT_EQ(run.exitCode, exitCode) << run.output << run.errors;
    return ReadTrace(ReadFile(dir / "trace"), root);
  }
  // The index of the first call after start that the test accepts; calls.size() when none.
  static std::size_t Find(const std::vector<TracedCall>& calls, std::size_t start,
                          const std::function<bool(const TracedCall&)>& test) {
    while (start < calls.size() && !test(calls[start])) ++start;
    return start;
  }

  TempDir dir;
  // As the system names it, which strace shows.
  const std::string root = std::filesystem::canonical(dir.path()).string();
};

TEST_P(TracedRun, EveryFileAndEntryIsDurableBeforeAnythingCountsOnIt) {
  QUORVEX_REQUIRE_TOOL(strace, "strace", "strace");
  LayArea();
  const std::vector<TracedCall> calls = Trace(strace, 1);
  const std::string journal = root + "/" + GetParam().journal;
  const std::string journalDirectory = std::filesystem::path(journal).parent_path().string();
  const auto is = [](const char* call, const std::function<bool(const std::string&)>& path) {
    return [=](const TracedCall& c) { return c.call == call && path(c.path); };
  };
  const auto named = [](const std::string& name) { return [=](const std::string& path) { return path == name; }; };
  const auto temporary = [](const std::string& path) { return path.ends_with(".tmp"); };

  const std::size_t journalSynced = Find(calls, 0, is("fsync", named(journal)));
  const std::size_t journalEntry = Find(calls, journalSynced, is("fsync", named(journalDirectory)));
  const std::size_t made = Find(calls, journalEntry, is("open", temporary));
  const std::size_t madeEntry = Find(calls, made, is("fsync", named(root + "/out")));
  const std::size_t armed = Find(calls, Find(calls, madeEntry, is("write", named(journal))), is("fsync", named(journal)));
  const std::size_t packetSynced = Find(calls, armed, is("fsync", temporary));
  const std::size_t published = Find(calls, packetSynced, [](const TracedCall& c) { return c.call == "rename"; });
  const std::size_t publishedEntry = Find(calls, published, is("fsync", named(root + "/out")));
  const std::size_t journalGone = Find(calls, publishedEntry, is("unlink", named(journal)));
  ASSERT_LT(journalGone, calls.size()) << "journal fsync " << journalSynced << ", its entry " << journalEntry
                                       << ", packet made " << made << ", its entry " << madeEntry << ", armed "
                                       << armed << ", packet fsync " << packetSynced << ", renamed " << published
                                       << ", its entry " << publishedEntry;
  EXPECT_TRUE(calls[published].path.ends_with(".tmp") && calls[published].to.ends_with(".pkt"));
  EXPECT_EQ(Find(calls, made, is("write", temporary)), Find(calls, armed, is("write", temporary)))
      << "a byte of the packet before the journal says it exists";
  // Every file written was made durable after its last write and before the journal went.
  for (std::size_t at = 0; at < journalGone; ++at) {
    if (calls[at].call != "write" || calls[at].path == journal) continue;
    const std::size_t synced = Find(calls, at, is("fsync", named(calls[at].path)));
    EXPECT_LT(synced, journalGone) << calls[at].path << " written at call " << at << " and never synced";
  }
}

// The nightly run: every report is marked already, so it has nothing to
// make, write or wait for.
TEST_P(TracedRun, ARunThatFindsNoReportChangesAndSyncsNothing) {
  QUORVEX_REQUIRE_TOOL(strace, "strace", "strace");
  LayArea();
  EXPECT_EQ(RunProcess(BuiltProgram("quorvex"), {"fastecho:fe.tpl"}, dir.path()).exitCode, 1);
  for (const TracedCall& call : Trace(strace, 0)) ADD_FAILURE() << call.call << " " << call.path;
}

INSTANTIATE_TEST_SUITE_P(Formats, TracedRun, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<TracedFormat>& info) { return info.param.name; });

}  // namespace
}  // namespace quorvex::testing
