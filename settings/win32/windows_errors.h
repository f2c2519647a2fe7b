// Windows' error codes as the errno values the settings rules and their messages use.
#pragma once

#include <windows.h>

#include <cerrno>

namespace aerolume::settings {

inline int ErrnoFromWindowsError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DIRECTORY: return ENOTDIR;
    default: return EIO;
  }
}

// errno from the calling thread's last Windows error; false, for returning at once.
inline bool FailWithLastError() {
  errno = ErrnoFromWindowsError(::GetLastError());
  return false;
}

}  // namespace aerolume::settings
