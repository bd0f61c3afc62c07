#pragma once
// A directory search whose listing of "*.MSG" fails, as it does with no
// descriptor left or a failing disk: it finds nothing and says it failed.
// Any other search is the real one.

#include <cstdint>
#include <string_view>

#include "fido/file_finder.h"

namespace quorvex::testing {

class FailingListing : public FileFinder {
 public:
  bool FindFirst(std::string_view path, std::uint16_t attributes) override {
    return path.ends_with("*.MSG") ? false : FileFinder::FindFirst(path, attributes);
  }
  bool Failed() const override { return true; }
};

}  // namespace quorvex::testing
