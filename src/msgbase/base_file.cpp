#include "msgbase/base_file.h"

namespace quorvex {

std::unique_ptr<BufferedFile> OpenBaseFile(std::string_view name, int mode, const Profile& profile) {
  auto file = std::make_unique<BufferedFile>(name, mode, profile);
  if (file->Status() != kStatusOk) file.reset();
  return file;
}

}  // namespace quorvex
