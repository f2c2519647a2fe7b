// The XDG base-directory rules for configuration folders, in one place for every folder the
// program looks up: the key files (xdg_key_store.h) and each user's settings folder
// (user_settings_folder.h). As those rules say, a relative path in a variable is ignored: a
// variable that holds no absolute path counts as unset.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"

namespace aerolume::platform {

// The user's configuration folder: $XDG_CONFIG_HOME, else $HOME/.config; none when neither is an
// absolute path.
std::optional<std::string> XdgConfigHome(const Environment& environment);

// The machine-wide configuration folders in the order they are searched: the absolute paths of
// $XDG_CONFIG_DIRS (a list separated by ':'), else /etc/xdg.
std::vector<std::string> XdgConfigDirs(const Environment& environment);

}  // namespace aerolume::platform
