// Where the settings files are read and written: the installation's data folder and the folder of
// the user's own copies (see settings_location.h for which is used when).
#pragma once

#include <optional>
#include <string>

namespace aerolume::settings {

struct SettingsFolders {
  // The installation's data folder, ending with "/"; empty while no installation is known.
  std::string data = {};
  // The user's own copies (platform::UserSettingsFolder), without a trailing separator; none when
  // the user has no such folder.
  std::optional<std::string> user = std::nullopt;
};

}  // namespace aerolume::settings
