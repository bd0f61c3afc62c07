#include "msgbase/base_file.h"

#include "fido/stream_factories.h"

namespace quorvex {

std::unique_ptr<DataStream> OpenBaseFile(std::string_view name, int mode) {
  std::unique_ptr<DataStream> file = NewBufferedFile(name, mode);
  if (file && file->Status() != kStatusOk) file.reset();
  return file;
}

}  // namespace quorvex
