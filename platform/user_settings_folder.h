// Where each user's own copies of the settings files live, by the platform's rules: on Linux
// $XDG_CONFIG_HOME/aerolume, by default ~/.config/aerolume (platform/linux/xdg_folders.h).
#pragma once

#include <optional>
#include <string>

#include "platform/environment.h"

namespace aerolume::platform {

// The folder, without a trailing separator; none when the environment names no home for it.
std::optional<std::string> UserSettingsFolder(const Environment& environment);

}  // namespace aerolume::platform
