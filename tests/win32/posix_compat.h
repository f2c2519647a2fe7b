// The few POSIX calls that the shared tests make and MinGW's C library lacks, built from Windows'
// own. Included ahead of every test source of the Windows build (tests/CMakeLists.txt).
#pragma once

#ifdef __cplusplus
#include <windows.h>
#undef ReplaceFile  // a macro of Windows' own; the settings have one of that name

#include <direct.h>
#include <process.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Replaces the trailing "XXXXXX" of pattern and creates that folder.
inline char* mkdtemp(char* pattern) {
  const std::size_t length = std::strlen(pattern);
  if (length < 6 || std::strcmp(pattern + length - 6, "XXXXXX") != 0) {
    errno = EINVAL;
    return nullptr;
  }
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const unsigned value =
        (::GetCurrentProcessId() * 7919u + ::GetTickCount() + ++counter) % 1000000u;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06u", value);
    std::memcpy(pattern + length - 6, digits, 6);
    if (::_mkdir(pattern) == 0) return pattern;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && std::getenv(name) != nullptr) return 0;
  return ::_putenv_s(name, value);
}

inline int unsetenv(const char* name) { return ::_putenv_s(name, ""); }

// Only the question "does that process still run?" (signal 0).
inline int kill(pid_t pid, int) {
  const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) {
    errno = ESRCH;
    return -1;
  }
  const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  ::CloseHandle(process);
  if (ended) {
    errno = ESRCH;
    return -1;
  }
  return 0;
}
#endif
