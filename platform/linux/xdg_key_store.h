// The installation key on Linux: a file "Brightfold/Aerolume.conf" of name=value lines. The
// machine-wide copy is looked for in each directory of $XDG_CONFIG_DIRS (default /etc/xdg), the
// user's in $XDG_CONFIG_HOME (default $HOME/.config). A file that cannot be read, or has no "Dir"
// line, is a missing key.
#pragma once

#include <optional>
#include <string>

#include "platform/key_store.h"

namespace aerolume::platform {

// Reads the XDG key files; the environment is read at each call.
class XdgKeyStore final : public KeyStore {
 public:
  std::optional<std::string> ReadDir(KeyHive hive) const override;
};

// The key file's path relative to an XDG configuration directory.
inline constexpr const char* kKeyFileName = "Brightfold/Aerolume.conf";

// The "Dir" value of one key file, or nothing when it cannot be read or has no "Dir" line.
std::optional<std::string> ReadDirFromKeyFile(const std::string& path);

}  // namespace aerolume::platform
