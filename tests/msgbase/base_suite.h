#pragma once
// What a storage format supplies to the tests that every MessageBase format
// must pass (base_suite_test.cpp). A format is a traits type:
//
//   struct SomeFormat {
//     static constexpr const char* kName = "Some";
//     // Whether every message is a file of its own, which an open message
//     // holds open.
//     static constexpr bool kFilePerMessage = false;
//     // Whether a walk reads the names of a message without opening it
//     // (PeekNames).
//     static constexpr bool kPeeksNames = true;
//     // Lays out an area in dir, byte by byte from the format's tables and
//     // never through our own writer, holding the messages in this order,
//     // with whatever the format's own gaps are (missing numbers, deleted
//     // records, free frames) in between; answers the path for OpenArea.
//     static std::string Build(const TempDir& dir, const std::vector<SuiteMessage>& messages);
//     static std::unique_ptr<MessageBase> Make(const Profile& profile);
//     // Checks the bytes after the message at index (0-based, in layout
//     // order) was marked: everything but its subject (and what the format
//     // recomputes on a write) is as it was.
//     static void ExpectOnlySubjectChanged(const AreaFiles& before, const AreaFiles& after, std::size_t index);
//     // The bit of the attribute in the format's attribute word, as the
//     // full-featured build keeps it; 0 for one the format cannot hold.
//     static std::uint32_t AttributeBit(MessageAttribute attribute);
//     // The attribute word stored for the message at index.
//     static std::uint32_t StoredAttributes(const AreaFiles& files, std::size_t index);
//   };

#include <cstddef>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "msgbase/message_attribute.h"
#include "support/test_support.h"

namespace quorvex::testing {

struct SuiteMessage {
  std::string from, to, subject;
  std::string text;  // CR-ended lines, kludge lines first
};

// The bit a table gives the attribute, 0 when it gives none.
template <std::size_t N>
std::uint32_t BitOf(const std::pair<MessageAttribute, std::uint32_t> (&bits)[N], MessageAttribute attribute) {
  for (const auto& [listed, bit] : bits) {
    if (listed == attribute) return bit;
  }
  return 0;
}

// Every file below a directory, by its name relative to it, with its bytes.
using AreaFiles = std::map<std::string, std::string>;
AreaFiles ReadAreaFiles(const TempDir& dir);
// Puts the files back as they were, removing any that were added.
void RestoreAreaFiles(const TempDir& dir, const AreaFiles& files);

}  // namespace quorvex::testing
