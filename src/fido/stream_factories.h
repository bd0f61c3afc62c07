#pragma once
// The three factories through which the message bases create every file
// stream, text stream and directory search: the seam for fault injection.
// InstallStandardStreamFactories sets them for a build profile at start-up.

#include <functional>
#include <memory>
#include <string_view>

#include "fido/data_stream.h"
#include "fido/file_finder.h"
#include "fido/profile.h"

namespace quorvex {

using BufferedFileFactory = std::function<std::unique_ptr<DataStream>(std::string_view name, int mode)>;
using MemoryStreamFactory = std::function<std::unique_ptr<DataStream>(std::int32_t limit)>;
using FileFinderFactory = std::function<std::unique_ptr<FileFinder>()>;

extern BufferedFileFactory NewBufferedFile;
extern MemoryStreamFactory NewMemoryStream;
extern FileFinderFactory NewFileFinder;

void InstallStandardStreamFactories(const Profile& profile);

// File helpers on top of the finder.
bool DirectoryExists(std::string_view path);  // path ends in a separator
bool PathExists(std::string_view name);
bool EraseFile(std::string_view name);

}  // namespace quorvex
