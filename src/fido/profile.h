#pragma once
// The facts in which the three builds differ. One immutable value per build,
// handed down explicitly; the core never asks which platform it runs for.

#include <cstdint>
#include <string_view>

namespace quorvex {

// How ReplaceAll searches after a replacement.
enum class ReplaceSearch {
  ContinueAfterValue,  // 1.2: go on behind the inserted value
  RestartFromStart,    // 1.1: search the whole line again, at most 254 times
};

struct Profile {
  std::string_view tag;      // "/os2", "/w32", "/dpmi"
  std::string_view version;  // "1.2", "1.1", "1.2"
  bool hasLastRead;          // GetLastRead/SetLastRead exist
  ReplaceSearch replaceSearch;
  bool memoryFigureFromFreeBytes;  // free bytes at start minus free bytes at end
  bool sharesOpenedFiles;          // access codes with the deny-none bits
  std::int32_t highestMsgNumber;   // *.MSG numbers above this are not part of an area
  bool hasScannedAttribute;        // Squish knows the Scanned bit
  // JAM: packing the index on open leaves ActiveMsgs as it was stored, and
  // DeleteMessage leaves its record in the index.
  bool jamPackingKeepsActiveMsgs;
  // JAM: MessageExists asks only whether the number lies in the range that
  // BaseMsgNum and ActiveMsgs give (and has an index record), not whether
  // the record is deleted.
  bool jamExistsTestsRangeOnly;

  static const Profile os2;
  static const Profile w32;
  static const Profile dpmi;

  // The DOS-style access code handed to the platform stream for an open mode.
  std::uint16_t AccessCode(int mode) const;
};

// The product name and credit text of the banner and the PID kludge.
inline constexpr std::string_view kProductName = "Quorvex";
inline constexpr std::string_view kCreditText = "FidoNet area digest cook.";

}  // namespace quorvex
