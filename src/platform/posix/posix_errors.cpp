/*
 * Turns errno values into the system's error codes with one fixed switch, and refines ENOENT for
 * path calls by testing whether the containing directory exists. The errno comes in as an
 * argument, so the stat behind that test may change the global one harmlessly.
 */
#include "platform/posix/posix_errors.h"

#include <cerrno>

#include "platform/posix/posix_paths.h"

namespace quorvex::platform {

SystemError ErrorOfErrno(int err) {
  switch (err) {
    case 0: return kNoError;
    case ENOENT: return kErrorFileNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EMFILE:
    case ENFILE: return kErrorTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:  // a directory opened as a file is refused: access denied, as DOS and OS/2 say
      return kErrorAccessDenied;
    case EBADF: return kErrorInvalidHandle;
    case ENOMEM: return kErrorNotEnoughMemory;
    case EXDEV: return kErrorNotSameDevice;
    case EBUSY:
    case ETXTBSY: return kErrorSharingViolation;
    case EAGAIN: return kErrorLockViolation;
    case ENOSYS:
    case ENOTSUP: return kErrorNotSupported;
    case EEXIST:
    case ENOTEMPTY: return kErrorAlreadyExists;
    case EINVAL: return kErrorInvalidParameter;
    case ENOSPC:
    case EDQUOT: return kErrorDiskFull;
    case ENAMETOOLONG: return kErrorFilenameTooLong;
    case EFBIG: return kErrorFileTooLarge;
    case EIO: return kErrorIoDevice;
    // Errnos without a case, such as ELOOP or EINTR, end here.
    default: return kErrorGeneralFailure;
  }
}

SystemError PathErrorOfErrno(int err, const std::string& resolved) {
  if (err != ENOENT) return ErrorOfErrno(err);
  const std::size_t slash = resolved.rfind('/');
  // A bare name or one directly under "/" has no directory that could be missing; cutting at slash
  // 0 would test an empty path.
  if (slash == std::string::npos || slash == 0) return kErrorFileNotFound;
  return IsDirectory(resolved.substr(0, slash)) ? kErrorFileNotFound : kErrorPathNotFound;
}

}  // namespace quorvex::platform
