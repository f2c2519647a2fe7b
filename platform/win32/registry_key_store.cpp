#include "platform/win32/registry_key_store.h"

#include <string>

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_header.h"

namespace aerolume::platform {
namespace {

constexpr const wchar_t* kKeyPath = L"Software\\Brightfold\\Aerolume";

std::wstring ExpandVariables(const std::wstring& text) {
  const DWORD size = ::ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (size == 0) return text;
  std::wstring expanded(size, L'\0');
  const DWORD length = ::ExpandEnvironmentStringsW(text.c_str(), expanded.data(), size);
  if (length == 0 || length > size) return text;
  expanded.resize(length - 1);
  return expanded;
}

}  // namespace

std::optional<std::string> RegistryKeyStore::ReadDir(KeyHive hive) const {
  HKEY key = nullptr;
  const HKEY root = hive == KeyHive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  if (::RegOpenKeyExW(root, kKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0, bytes = 0;
  std::optional<std::string> dir;
  if (::RegQueryValueExW(key, L"Dir", nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ) && bytes >= sizeof(wchar_t)) {
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD read = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (::RegQueryValueExW(key, L"Dir", nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                           &read) == ERROR_SUCCESS) {
      // The stored text may or may not end with its terminating zero.
      value.resize(read / sizeof(wchar_t));
      while (!value.empty() && value.back() == L'\0') value.pop_back();
      if (type == REG_EXPAND_SZ) value = ExpandVariables(value);
      if (!value.empty()) dir = Narrow(value);
    }
  }
  ::RegCloseKey(key);
  return dir;
}

}  // namespace aerolume::platform
