#include "platform/win32/registry_key_store.h"

#include <string>

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_header.h"

namespace aerolume::platform {

std::optional<std::string> RegistryKeyStore::ReadDir(KeyHive hive) const {
  const HKEY root = hive == KeyHive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  // RRF_RT_REG_SZ takes REG_EXPAND_SZ too, expanded by the system, and ends the text with its zero
  // even when the stored value lacks it. A value that grew since its size was asked (or whose
  // expansion is longer) is read again with the size then told.
  std::wstring value;
  DWORD bytes = 0;
  LSTATUS status =
      ::RegGetValueW(root, keyPath_.c_str(), L"Dir", RRF_RT_REG_SZ, nullptr, nullptr, &bytes);
  for (int attempt = 0; attempt < 4 && (status == ERROR_SUCCESS || status == ERROR_MORE_DATA);
       ++attempt) {
    value.assign(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    status = ::RegGetValueW(root, keyPath_.c_str(), L"Dir", RRF_RT_REG_SZ, nullptr, value.data(),
                            &bytes);
    if (status != ERROR_MORE_DATA) break;
  }
  if (status != ERROR_SUCCESS) return std::nullopt;
  value.resize(value.find(L'\0') == std::wstring::npos ? value.size() : value.find(L'\0'));
  if (value.empty()) return std::nullopt;
  return Narrow(value);
}

}  // namespace aerolume::platform
