/*
 * Defines the three build profiles as constants and turns an open mode into an access code under
 * the sharing rule of the profile asked. The factory in stream_factories.cpp keeps a pointer to a
 * profile and calls AccessCode for each file it opens, so the profile must outlive that factory.
 */
#include "fido/profile.h"

#include "fido/data_stream.h"

namespace quorvex {

const Profile Profile::os2{
    .tag = "/os2",
    .version = "1.2",
    .hasLastRead = true,
    .replaceSearch = ReplaceSearch::ContinueAfterValue,
    .memoryFigureFromFreeBytes = false,
    .sharesOpenedFiles = true,
    .highestMsgNumber = 61439,
    .hasScannedAttribute = true,
    .jamPackingKeepsActiveMsgs = false,
    .jamExistsTestsRangeOnly = false,
};

const Profile Profile::w32{
    .tag = "/w32",
    .version = "1.1",
    .hasLastRead = false,
    .replaceSearch = ReplaceSearch::RestartFromStart,
    .memoryFigureFromFreeBytes = false,
    .sharesOpenedFiles = true,
    .highestMsgNumber = 61439,
    .hasScannedAttribute = false,
    .jamPackingKeepsActiveMsgs = true,
    .jamExistsTestsRangeOnly = true,
};

const Profile Profile::dpmi{
    .tag = "/dpmi",
    .version = "1.2",
    .hasLastRead = true,
    .replaceSearch = ReplaceSearch::ContinueAfterValue,
    .memoryFigureFromFreeBytes = true,
    .sharesOpenedFiles = false,
    .highestMsgNumber = 32767,
    .hasScannedAttribute = true,
    .jamPackingKeepsActiveMsgs = false,
    .jamExistsTestsRangeOnly = false,
};

std::uint16_t Profile::AccessCode(int mode) const {
  // Only the three codes for opening an existing file take these bits: kModeReadWrite gives 0x3D42
  // for os2 and w32 but 0x3D02 for dpmi.
  const std::uint16_t shareBits = sharesOpenedFiles ? 0x40 : 0x00;
  switch (mode) {
    case kModeCreate: return 0x3C00;
    case kModeCreateNew: return 0x5B00;  // DOS "create new file": fails on a taken name
    case kModeReadWrite: return static_cast<std::uint16_t>(0x3D02 | shareBits);
    case kModeReadOnly: return static_cast<std::uint16_t>(0x3D00 | shareBits);
    case kModeWriteOnly: return static_cast<std::uint16_t>(0x3D01 | shareBits);
    // Any other mode is passed on as its low 16 bits.
    default: return static_cast<std::uint16_t>(mode);
  }
}

}  // namespace quorvex
