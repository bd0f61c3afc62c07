// The least any reader can do to find the reports of an area: each
// message's sender, addressee and subject, and nothing else, read through a
// memory map of the area's files or in reads of 64 KiB. It knows just enough
// of the formats to find those fields and shares no code with the program,
// so run-bench.sh can time it on the same files as the floor of each run.
//
//   quorvex-floor [--map | --read] msg|squish|jam PATH...
//
// Each PATH is a *.MSG directory or the base name of a Squish or JAM area,
// walked in turn: run-bench.sh names an area once for every template the
// program walks it with. A *.MSG area is read one 190-byte header per file
// in either mode. Prints how many messages it saw and how many of them are
// reports not marked yet.

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kBlock = 64 * 1024;

std::uint32_t Le32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// A text field up to its NUL.
std::string_view Field(const unsigned char* p, std::size_t size) {
  const auto* text = reinterpret_cast<const char*>(p);
  return std::string_view(text, strnlen(text, size));
}

struct Tally {
  std::uint64_t messages = 0;
  std::uint64_t reports = 0;

  void Judge(std::string_view from, std::string_view to, std::string_view subject) {
    (void)to;  // read like the others, decides nothing
    ++messages;
    if ((from == "FastEcho" && subject == "Area database update information") ||
        (from.find("ALLFIX") != std::string_view::npos && subject == "New file echo auto-added")) {
      ++reports;
    }
  }
};

// One file of an area, mapped whole or read through one 64 KiB block.
class AreaFile {
 public:
  AreaFile(const std::string& path, bool map) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return;
    size_ = static_cast<std::uint64_t>(st.st_size);
    if (map && size_ > 0) {
      void* mapped = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
      if (mapped == MAP_FAILED) return;
      map_ = static_cast<const unsigned char*>(mapped);
    } else {
      block_.resize(kBlock);
    }
    open_ = true;
  }
  ~AreaFile() {
    if (map_) ::munmap(const_cast<unsigned char*>(map_), size_);
    if (fd_ >= 0) ::close(fd_);
  }
  AreaFile(const AreaFile&) = delete;
  AreaFile& operator=(const AreaFile&) = delete;

  bool Open() const { return open_; }
  std::uint64_t Size() const { return size_; }

  // count bytes at offset, at most a block; nullptr when the file has fewer.
  const unsigned char* At(std::uint64_t offset, std::size_t count) {
    if (count > kBlock || offset > size_ || count > size_ - offset) return nullptr;
    if (map_) return map_ + offset;
    if (offset < blockStart_ || offset + count > blockStart_ + blockFill_) {
      const ssize_t got = ::pread(fd_, block_.data(), kBlock, static_cast<off_t>(offset));
      blockStart_ = offset;
      blockFill_ = got > 0 ? static_cast<std::uint64_t>(got) : 0;
      if (count > blockFill_) return nullptr;
    }
    return block_.data() + (offset - blockStart_);
  }

 private:
  int fd_ = -1;
  bool open_ = false;
  std::uint64_t size_ = 0;
  const unsigned char* map_ = nullptr;
  std::vector<unsigned char> block_;
  std::uint64_t blockStart_ = 0, blockFill_ = 0;
};

// The index gives each frame; the message header follows its frame header.
bool WalkSquish(const std::string& base, bool map, Tally& tally) {
  AreaFile data(base + ".sqd", map), index(base + ".sqi", map);
  const unsigned char* header = data.At(0, 256);
  if (!data.Open() || !index.Open() || !header) return false;
  const std::uint64_t count = std::min<std::uint64_t>(Le32(header + 4), index.Size() / 12);
  for (std::uint64_t i = 0; i < count; ++i) {
    const unsigned char* record = index.At(i * 12, 12);
    const unsigned char* frame = record ? data.At(Le32(record), 28 + 238) : nullptr;
    if (!frame || Le32(frame) != 0xAFAE4453) continue;
    tally.Judge(Field(frame + 28 + 4, 36), Field(frame + 28 + 40, 36), Field(frame + 28 + 76, 72));
  }
  return true;
}

// The index gives each header; the names and the subject are subfields.
bool WalkJam(const std::string& base, bool map, Tally& tally) {
  AreaFile headers(base + ".jhr", map), index(base + ".jdx", map);
  if (!headers.Open() || !index.Open()) return false;
  for (std::uint64_t at = 0; at + 8 <= index.Size(); at += 8) {
    const unsigned char* record = index.At(at, 8);
    const std::uint32_t offset = record ? Le32(record + 4) : 0xFFFFFFFF;
    const unsigned char* fixed = offset != 0xFFFFFFFF ? headers.At(offset, 76) : nullptr;
    if (!fixed) continue;
    const std::uint32_t length = std::min<std::uint32_t>(Le32(fixed + 8), 12288);
    const unsigned char* area = headers.At(std::uint64_t{offset} + 76, length);
    if (!area) continue;
    std::string_view from, to, subject;
    for (std::uint32_t field = 0; field + 8 <= length;) {
      const std::uint32_t size = Le32(area + field + 4);
      if (size > length - field - 8) break;
      const std::string_view data(reinterpret_cast<const char*>(area + field + 8), size);
      switch (Le16(area + field)) {
        case 2: from = data; break;
        case 3: to = data; break;
        case 6: subject = data; break;
        default: break;
      }
      field += 8 + size;
    }
    tally.Judge(from, to, subject);
  }
  return true;
}

// The numbers of the "N.msg" files, in any letter case, in ascending order.
std::vector<unsigned long> MessageNumbers(const std::string& directory) {
  std::vector<unsigned long> numbers;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return numbers;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string_view::npos || name.size() - dot != 4) continue;
    std::string extension(name.substr(dot + 1));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view digits = name.substr(0, dot);
    if (extension == "msg" && std::all_of(digits.begin(), digits.end(), ::isdigit)) {
      numbers.push_back(std::stoul(std::string(digits)));
    }
  }
  ::closedir(dir);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

bool WalkMsg(const std::string& directory, Tally& tally) {
  unsigned char header[190];
  for (unsigned long number : MessageNumbers(directory)) {
    const std::string path = directory + "/" + std::to_string(number) + ".msg";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    if (::pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header)) {
      tally.Judge(Field(header, 36), Field(header + 36, 36), Field(header + 72, 72));
    }
    ::close(fd);
  }
  return true;
}

int Usage() {
  std::fputs("usage: quorvex-floor [--map | --read] msg|squish|jam PATH...\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool map = true;
  if (!args.empty() && (args[0] == "--map" || args[0] == "--read")) {
    map = args[0] == "--map";
    args.erase(args.begin());
  }
  if (args.size() < 2) return Usage();
  const std::string& format = args[0];
  if (format != "msg" && format != "squish" && format != "jam") return Usage();
  Tally tally;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const bool walked = format == "msg"      ? WalkMsg(args[i], tally)
                        : format == "squish" ? WalkSquish(args[i], map, tally)
                                             : WalkJam(args[i], map, tally);
    if (!walked) {
      std::fprintf(stderr, "quorvex-floor: cannot read the area %s\n", args[i].c_str());
      return 1;
    }
  }
  std::printf("%llu messages, %llu reports\n", static_cast<unsigned long long>(tally.messages),
              static_cast<unsigned long long>(tally.reports));
  return 0;
}
