#include "settings/file_access.h"

#include <windows.h>

#include <cerrno>
#include <cwchar>

#include "platform/win32/wide_text.h"
#include "settings/win32/windows_errors.h"

namespace aerolume::settings {

using platform::Widen;

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // A folder cannot be opened this way; a pipe or a device is refused by its type below.
  const HANDLE file = ::CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> content;
  if (::GetFileType(file) == FILE_TYPE_DISK) {
    content.emplace();
    char buffer[16384];
    DWORD count = 0;
    BOOL read = FALSE;
    while ((read = ::ReadFile(file, buffer, sizeof buffer, &count, nullptr)) && count > 0) {
      content->append(buffer, count);
    }
    if (!read) content.reset();
  }
  ::CloseHandle(file);
  return content;
}

bool IsThere(const std::string& path) {
  if (::GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = ::GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

bool MayReplace(const std::string& path) {
  const std::wstring wide = Widen(path);
  // The attribute is asked first: Wine running as root would open such a file for writing.
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    errno = EACCES;
    return false;
  }
  // Opening for writing asks the file's access rights, and changes nothing.
  const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    ::CloseHandle(file);
    return true;
  }
  const DWORD error = ::GetLastError();
  errno = ErrnoFromWindowsError(error);
  return error == ERROR_FILE_NOT_FOUND;
}

bool MakeFolders(const std::string& folder) {
  const std::wstring wide = Widen(folder);
  // Every folder below the root ("C:\" or "\\server\share\"), from the top down.
  for (std::size_t end = wide.find_first_of(L"\\/", 1); end != std::wstring::npos;
       end = wide.find_first_of(L"\\/", end + 1)) {
    const std::wstring prefix = wide.substr(0, end);
    if (prefix.empty() || prefix.back() == L':' || prefix.back() == L'\\') continue;
    ::CreateDirectoryW(prefix.c_str(), nullptr);
  }
  if (!::CreateDirectoryW(wide.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
    return FailWithLastError();
  }
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FailWithLastError();
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

}  // namespace aerolume::settings
