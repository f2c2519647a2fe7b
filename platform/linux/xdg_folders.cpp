/*
 * Resolves the XDG configuration folders from a snapshot of the environment, and treats a variable
 * that holds no absolute path as unset. UserSettingsFolder builds on XdgConfigHome, so the
 * settings folder falls back to $HOME/.config in the same way.
 */
#include "platform/linux/xdg_folders.h"

#include <sstream>

#include "platform/user_settings_folder.h"

namespace aerolume::platform {
namespace {

// Only a leading '/' counts, so an empty value or one like "config" is ignored.
bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

}  // namespace

std::optional<std::string> XdgConfigHome(const Environment& environment) {
  if (IsAbsolute(environment.xdgConfigHome)) return environment.xdgConfigHome;
  if (IsAbsolute(environment.home)) return environment.home + "/.config";
  return std::nullopt;
}

std::vector<std::string> XdgConfigDirs(const Environment& environment) {
  std::vector<std::string> folders;
  std::istringstream list(environment.xdgConfigDirs);
  std::string folder;
  // Example: "/a::rel:/b" splits into "/a", "", "rel" and "/b", and only "/a" and "/b" are kept,
  // in that order.
  while (std::getline(list, folder, ':')) {
    if (IsAbsolute(folder)) folders.push_back(folder);
  }
  // The default also applies when the variable is set but holds no absolute entry.
  if (folders.empty()) folders.push_back("/etc/xdg");
  return folders;
}

std::optional<std::string> UserSettingsFolder(const Environment& environment) {
  const std::optional<std::string> configHome = XdgConfigHome(environment);
  if (!configHome) return std::nullopt;
  return *configHome + "/aerolume";
}

}  // namespace aerolume::platform
