// The installation key in the registry: "Software\Brightfold\Aerolume", value "Dir", under
// HKEY_LOCAL_MACHINE (the installer's) or HKEY_CURRENT_USER.
#pragma once

#include <string>

#include "platform/key_store.h"

namespace aerolume::platform {

// A key that cannot be opened, or whose "Dir" is missing, empty or not text, is a missing key.
// REG_EXPAND_SZ values have their %VARIABLES% expanded. The value may be of any length.
class RegistryKeyStore final : public KeyStore {
 public:
  // keyPath under each hive; another than the installation's only in tests.
  explicit RegistryKeyStore(std::wstring keyPath = L"Software\\Brightfold\\Aerolume")
      : keyPath_(std::move(keyPath)) {}

  std::optional<std::string> ReadDir(KeyHive hive) const override;

 private:
  std::wstring keyPath_;
};

}  // namespace aerolume::platform
