/*
 * Finds out whether an area could be opened, from existence and access checks and a read-only look
 * at the base header. ProbeArea parses the type letter, then checks for a directory or hands
 * ProbeBase the file list and header test of Squish or JAM. The AreaProbe starts as Opens and is
 * passed along by value; the first obstacle met goes through Found, which sets the finding and the
 * file concerned. Where nothing of the named format exists, Absent looks for another format at the
 * same path.
 */
#include "msgbase/area_probe.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "fido/file_helpers.h"
#include "fido/text.h"
#include "msgbase/base_file.h"
#include "msgbase/jam/jam_records.h"
#include "msgbase/squish/squish_records.h"

namespace quorvex {

namespace {

// The files of a Squish or JAM area, as its base names them: the path, a
// dot, the extension (found in either letter case). The first holds the
// base header.
struct BaseFiles {
  std::span<const std::string_view> required;
  std::string_view optional;  // opened for reading and writing where it is there
};

constexpr std::string_view kSquishExtensions[] = {"sqd", "sqi"};
constexpr std::string_view kJamExtensions[] = {"jhr", "jdx", "jdt"};
constexpr BaseFiles kSquishFiles{kSquishExtensions, ""};
constexpr BaseFiles kJamFiles{kJamExtensions, "jlr"};

// The dot is added only where the path does not end in one: "gen" and "gen." both give "gen.sqd"
// for "sqd".
ShortString FileName(const ShortString& path, std::string_view extension) {
  return (path.empty() || path.back() != '.' ? path + "." : path) + extension;
}

bool IsMsgDirectory(const ShortString& path) { return DirectoryExists(AddBackslash(path)); }

// The format whose area is at the path, other than the one named.
AreaKind FormatThere(const ShortString& path, AreaKind named) {
  // The named format is skipped, as its absence is what led here. Of several others the directory
  // wins, then Squish, then JAM, these two judged by their first required file alone.
  if (named != AreaKind::FidoMsg && IsMsgDirectory(path)) return AreaKind::FidoMsg;
  if (named != AreaKind::Squish && FileExists(FileName(path, kSquishFiles.required[0]))) return AreaKind::Squish;
  if (named != AreaKind::Jam && FileExists(FileName(path, kJamFiles.required[0]))) return AreaKind::Jam;
  return AreaKind::Invalid;
}

AreaProbe Found(AreaProbe probe, AreaFinding finding, const ShortString& file = {}) {
  probe.finding = finding;
  probe.file = file;
  return probe;
}

// Nothing of the named format there: another format, or nothing at all.
AreaProbe Absent(AreaProbe probe, const ShortString& path) {
  probe.other = FormatThere(path, probe.kind);
  return Found(probe, probe.other == AreaKind::Invalid ? AreaFinding::NotFound : AreaFinding::OtherFormat, path);
}

// The first count bytes of the file, opened read-only.
bool ReadStart(const ShortString& name, const Profile& profile, std::size_t count, std::string& bytes) {
  const std::unique_ptr<BufferedFile> file = OpenBaseFile(name, kModeReadOnly, profile);
  bytes.assign(count, '\0');
  const auto wanted = static_cast<std::int32_t>(count);
  // A null file ends the test before Read, and a file shorter than count fails it. After a false
  // answer bytes still has count characters, so its size tells nothing.
  return file && file->Read(bytes.data(), wanted) == wanted && file->Status() == kStatusOk;
}

bool StartsAsSquish(const ShortString& dataFile, const Profile& profile) {
  std::string bytes;
  SquishBaseHeader header;
  return ReadStart(dataFile, profile, kSquishBaseHeaderSize, bytes) && DecodeSquishBaseHeader(bytes, header) &&
         header.len == kSquishBaseHeaderSize;
}

// The comparison runs only once a whole base header was read. The cast keeps a byte above 127 from
// comparing as negative where char is signed.
bool StartsAsJam(const ShortString& headerFile, const Profile& profile) {
  std::string bytes;
  return ReadStart(headerFile, profile, kJamBaseHeaderSize, bytes) &&
         std::equal(kJamSignature.begin(), kJamSignature.end(), bytes.begin(),
                    [](unsigned char expected, char got) { return expected == static_cast<unsigned char>(got); });
}

AreaProbe ProbeBase(AreaProbe probe, const ShortString& path, const Profile& profile, const BaseFiles& files,
                    bool (*startsAsFormat)(const ShortString&, const Profile&)) {
  std::vector<ShortString> names;
  for (std::string_view extension : files.required) names.push_back(FileName(path, extension));
  // No required file at all means the area is absent; some but not all means it is incomplete.
  // With only the jhr and jdt files there, the finding is FileMissing with the jdx name.
  if (std::none_of(names.begin(), names.end(), FileExists)) return Absent(probe, path);
  for (const ShortString& name : names) {
    if (!FileExists(name)) return Found(probe, AreaFinding::FileMissing, name);
  }
  if (!files.optional.empty() && FileExists(FileName(path, files.optional))) {
    names.push_back(FileName(path, files.optional));
  }
  // Access to each file, the optional one included where it exists, is settled before the header
  // is read, so NoAccess takes precedence over NotThisFormat.
  for (const ShortString& name : names) {
    if (!MayReadAndWrite(name)) return Found(probe, AreaFinding::NoAccess, name);
  }
  if (!startsAsFormat(names.front(), profile)) return Found(probe, AreaFinding::NotThisFormat, names.front());
  return probe;
}

}  // namespace

AreaProbe ProbeArea(std::string_view areaSpec, const Profile& profile) {
  AreaProbe probe;
  ShortString path;
  probe.kind = ParseAreaSpec(areaSpec, path);
  switch (probe.kind) {
    case AreaKind::FidoMsg:
      return IsMsgDirectory(path) ? probe : Absent(probe, path);
    case AreaKind::Squish:
      return ProbeBase(probe, path, profile, kSquishFiles, StartsAsSquish);
    case AreaKind::Jam:
      return ProbeBase(probe, path, profile, kJamFiles, StartsAsJam);
    case AreaKind::Invalid:
      break;
  }
  return Found(probe, AreaFinding::NoTypeLetter);
}

}  // namespace quorvex
