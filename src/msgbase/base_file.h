#pragma once
// Files of a message base, always made through the stream factory so that
// tests can put faults in their way.

#include <memory>
#include <string_view>

#include "fido/data_stream.h"

namespace quorvex {

// The file opened in a platform open mode; nullptr when it could not be.
std::unique_ptr<DataStream> OpenBaseFile(std::string_view name, int mode);

}  // namespace quorvex
