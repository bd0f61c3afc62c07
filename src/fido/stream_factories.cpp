#include "fido/stream_factories.h"

#include "fido/buffered_file.h"
#include "fido/memory_stream.h"

namespace quorvex {

namespace {

// Captures only a pointer, so installing a factory never allocates.
BufferedFileFactory BufferedFilesFor(const Profile& profile) {
  return [profile = &profile](std::string_view name, int mode) -> std::unique_ptr<DataStream> {
    return std::make_unique<BufferedFile>(name, mode, profile->AccessCode(mode));
  };
}

std::unique_ptr<DataStream> MakeMemoryStream() { return std::make_unique<MemoryStream>(); }

std::unique_ptr<FileFinder> MakeFileFinder() { return std::make_unique<FileFinder>(); }

}  // namespace

// Usable before start-up installs the build's own: the full-featured profile.
BufferedFileFactory NewBufferedFile = BufferedFilesFor(Profile::os2);
MemoryStreamFactory NewMemoryStream = MakeMemoryStream;
FileFinderFactory NewFileFinder = MakeFileFinder;

void InstallStandardStreamFactories(const Profile& profile) {
  NewBufferedFile = BufferedFilesFor(profile);
  NewMemoryStream = MakeMemoryStream;
  NewFileFinder = MakeFileFinder;
}

}  // namespace quorvex
