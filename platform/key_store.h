// The installation key: where Aerolume's data lives. Each platform keeps it its own way (on Linux
// in key files, platform/linux/xdg_key_store.h).
#pragma once

#include <optional>
#include <string>

namespace aerolume::platform {

enum class KeyHive { LocalMachine, CurrentUser };

class KeyStore {
 public:
  virtual ~KeyStore() = default;
  // The value "Dir" of the key in that hive, or nothing when the key is missing.
  virtual std::optional<std::string> ReadDir(KeyHive hive) const = 0;
};

}  // namespace aerolume::platform
