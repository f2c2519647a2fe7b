// Each user's settings folder on Windows: "Aerolume" in the user's roaming application data
// (%APPDATA%), where Windows programs keep their settings.
#include "platform/user_settings_folder.h"

namespace aerolume::platform {
namespace {

// "C:\..." or "\\server\share\...": a relative APPDATA would put the settings wherever the
// saver happens to be started.
bool IsAbsolute(const std::string& path) {
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  if (path.size() >= 3 && path[1] == ':' && separator(path[2])) return true;
  return path.size() >= 3 && separator(path[0]) && separator(path[1]) && !separator(path[2]);
}

}  // namespace

std::optional<std::string> UserSettingsFolder(const Environment& environment) {
  std::string folder = environment.appData;
  if (!IsAbsolute(folder)) return std::nullopt;
  // "C:\" becomes "C:", to which the separator comes back.
  while (folder.back() == '\\' || folder.back() == '/') folder.pop_back();
  return folder + "\\Aerolume";
}

}  // namespace aerolume::platform
