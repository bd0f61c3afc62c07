#pragma once
// The three factories through which every file stream, text stream and
// directory search is made: the seam for fault injection.
// InstallStandardStreamFactories sets them for a build profile at start-up.

#include <functional>
#include <memory>
#include <string_view>

#include "fido/data_stream.h"
#include "fido/file_finder.h"
#include "fido/profile.h"

namespace quorvex {

using BufferedFileFactory = std::function<std::unique_ptr<DataStream>(std::string_view name, int mode)>;
using MemoryStreamFactory = std::function<std::unique_ptr<DataStream>()>;
using FileFinderFactory = std::function<std::unique_ptr<FileFinder>()>;

extern BufferedFileFactory NewBufferedFile;
extern MemoryStreamFactory NewMemoryStream;
extern FileFinderFactory NewFileFinder;

void InstallStandardStreamFactories(const Profile& profile);

}  // namespace quorvex
