#pragma once
// The code of a failed call to the operating system, numbered as DOS and
// Win32 number them: a Windows build hands the system's own code up, the
// POSIX build gives each errno the code of its meaning. So every layer above
// the platform speaks one set of codes on every system. 0 is success.

#include <cstdint>

namespace quorvex::platform {

using SystemError = std::uint32_t;

inline constexpr SystemError kNoError = 0;
inline constexpr SystemError kErrorFileNotFound = 2;
inline constexpr SystemError kErrorPathNotFound = 3;  // a directory of the path is missing
inline constexpr SystemError kErrorTooManyOpenFiles = 4;
inline constexpr SystemError kErrorAccessDenied = 5;
inline constexpr SystemError kErrorInvalidHandle = 6;  // the file is not open
inline constexpr SystemError kErrorNotEnoughMemory = 8;
inline constexpr SystemError kErrorNotSameDevice = 17;
inline constexpr SystemError kErrorGeneralFailure = 31;  // anything without a code of its own
inline constexpr SystemError kErrorSharingViolation = 32;
inline constexpr SystemError kErrorLockViolation = 33;  // a lock another holder has
inline constexpr SystemError kErrorNotSupported = 50;
inline constexpr SystemError kErrorFileExists = 80;  // a file created new exists
inline constexpr SystemError kErrorInvalidParameter = 87;
inline constexpr SystemError kErrorDiskFull = 112;
inline constexpr SystemError kErrorNegativeSeek = 131;
inline constexpr SystemError kErrorAlreadyExists = 183;  // the name a rename, link or directory takes exists
inline constexpr SystemError kErrorFilenameTooLong = 206;
inline constexpr SystemError kErrorFileTooLarge = 223;
inline constexpr SystemError kErrorIoDevice = 1117;  // the device failed the transfer

}  // namespace quorvex::platform
