// Replacing a file on Windows: a new file beside it, written and flushed, then moved over it in
// one step. The paths are made absolute first: moving over a file fails on relative paths under
// some systems (Wine's ReplaceFile, for one).
#include "settings/replace_file.h"

#include <windows.h>
#undef ReplaceFile  // Windows' own, a macro; ours is declared above

#include <cerrno>
#include <string>

#include "platform/win32/wide_text.h"
#include "settings/win32/windows_errors.h"

namespace aerolume::settings {
namespace {

std::wstring AbsolutePath(const std::wstring& path) {
  const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  full.resize(length);
  return full;
}

// Creates a file of its own beside target; INVALID_HANDLE_VALUE when none could be made.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& temporary) {
  const std::wstring stem = target + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = stem + std::to_wstring(::GetTickCount64() % 1000000 + attempt);
    const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view content) {
  while (!content.empty()) {
    const DWORD chunk = content.size() > (1u << 30) ? (1u << 30) : DWORD(content.size());
    DWORD written = 0;
    if (!::WriteFile(file, content.data(), chunk, &written, nullptr)) return false;
    if (written == 0) {
      ::SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    content.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view content) {
  const std::wstring target = AbsolutePath(platform::Widen(path));
  // Windows refuses to move over a read-only file; Wine running as root does not. Asked here so
  // that both keep such a file.
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    errno = EACCES;
    return false;
  }
  std::wstring temporary;
  const HANDLE file = CreateTemporary(target, temporary);
  if (file == INVALID_HANDLE_VALUE) return FailWithLastError();
  DWORD failure = ERROR_SUCCESS;
  if (!WriteAll(file, content) || !::FlushFileBuffers(file)) failure = ::GetLastError();
  if (!::CloseHandle(file) && failure == ERROR_SUCCESS) failure = ::GetLastError();
  if (failure == ERROR_SUCCESS &&
      !::MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    failure = ::GetLastError();
  }
  if (failure != ERROR_SUCCESS) {
    ::DeleteFileW(temporary.c_str());
    errno = ErrnoFromWindowsError(failure);
    return false;
  }
  return true;
}

}  // namespace aerolume::settings
