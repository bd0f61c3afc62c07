// The processes of the tests on Windows: CreateProcessA, with the output
// taken through temporary files that the child inherits.

#include <windows.h>

#include <cstdlib>
#include <string>

#include "support/test_support.h"
#include "support/windows/command_line.h"
#include "support/windows/handle_contents.h"

namespace quorvex::testing {

namespace {

// A temporary file the child can write and this process read back; it goes
// when its last handle closes.
HANDLE InheritableTempFile() {
  char directory[MAX_PATH];
  char name[MAX_PATH];
  // With 0 as its number, GetTempFileNameA picks a free name and makes the file at once, so the
  // open below must accept an existing file.
  if (!::GetTempPathA(MAX_PATH, directory) || !::GetTempFileNameA(directory, "qvx", 0, name)) {
    return INVALID_HANDLE_VALUE;
  }
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// A child that reads its standard input finds the end at once instead of waiting for a keyboard.
HANDLE InheritableNullDevice() {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

// Runs the child to its end and only then reads what it wrote. Files, unlike pipes, do not fill
// up, so the child never blocks on output nobody reads yet. If it cannot be started, exitCode
// stays -1.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workingDirectory, bool closeOutput) {
  ProcessResult result;
  const HANDLE input = InheritableNullDevice();
  const HANDLE output = InheritableTempFile();
  const HANDLE errors = InheritableTempFile();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  // A closed standard output: the child has no handle for it.
  startup.hStdOutput = closeOutput ? nullptr : output;
  startup.hStdError = errors;
  // CreateProcessA takes a writable buffer, hence the named string.
  std::string commandLine = CommandLine(program, args);
  PROCESS_INFORMATION process{};
  // Handles must be inherited for the three standard ones to work in the child. An empty working
  // directory becomes null, which means the directory of this process.
  if (::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       workingDirectory.empty() ? nullptr : workingDirectory.c_str(), &startup, &process)) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    result.exitCode = static_cast<int>(exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  // The child's inherited handle shares its file position with this one, which now stands after
  // the last byte written, so reading has to start over from the beginning.
  result.output = ContentsFromStart(output);
  result.errors = ContentsFromStart(errors);
  for (const HANDLE handle : {input, output, errors}) ::CloseHandle(handle);
  return result;
}

// Tries the directories of PATH from left to right; the first match wins.
std::string PeerProgram(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const std::size_t semicolon = dirs.find(';');
    // Without a semicolon the whole rest is one directory. An empty entry stands for the current
    // one: "a;;b" is tried as a, then ".", then b.
    const std::string dir(dirs.substr(0, semicolon));
    dirs = semicolon == std::string_view::npos ? std::string_view() : dirs.substr(semicolon + 1);
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "\\" + std::string(name) + ".exe";
    const DWORD attributes = ::GetFileAttributesA(candidate.c_str());
    // A directory of that name is no program, so the search goes on.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return candidate;
  }
  return {};
}

}  // namespace quorvex::testing
