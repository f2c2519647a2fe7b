// The installation key on Linux: a file "Brightfold/Aerolume.conf" of name=value lines. The
// machine-wide copy is looked for in each folder of $XDG_CONFIG_DIRS (default /etc/xdg), the
// user's in $XDG_CONFIG_HOME (default $HOME/.config), by the rules of xdg_folders.h. A file that
// cannot be read, or has no "Dir" line, is a missing key.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/key_store.h"

namespace aerolume::platform {

// Reads the key files of the folders the environment names (taken when constructed).
class XdgKeyStore final : public KeyStore {
 public:
  explicit XdgKeyStore(const Environment& environment);

  std::optional<std::string> ReadDir(KeyHive hive) const override;

  // The files that may hold the hive's key, in the order they are tried: the first of them that
  // can be read is the key.
  const std::vector<std::string>& KeyFiles(KeyHive hive) const;

 private:
  std::vector<std::string> machineFiles_;
  std::vector<std::string> userFiles_;  // none or one
};

// The key file's path relative to an XDG configuration directory.
inline constexpr const char* kKeyFileName = "Brightfold/Aerolume.conf";

// The "Dir" value of one key file, or nothing when it cannot be read or has no "Dir" line.
std::optional<std::string> ReadDirFromKeyFile(const std::string& path);

}  // namespace aerolume::platform
