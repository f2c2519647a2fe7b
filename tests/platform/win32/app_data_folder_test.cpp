// Each user's settings folder on Windows, from the environment's APPDATA.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/user_settings_folder.h"

namespace aerolume::platform {
namespace {

TEST(UserSettingsFolder, IsAerolumeInTheRoamingApplicationData) {
  const struct {
    const char* appData;
    std::optional<std::string> folder;
  } cases[] = {
      {"C:\\Users\\Zo\xC3\xAB\\AppData\\Roaming",
       "C:\\Users\\Zo\xC3\xAB\\AppData\\Roaming\\Aerolume"},
      {"C:\\Users\\u\\AppData\\Roaming\\", "C:\\Users\\u\\AppData\\Roaming\\Aerolume"},
      {"Z:/home/u/AppData", "Z:/home/u/AppData\\Aerolume"},
      {"C:\\", "C:\\Aerolume"},
      {"\\\\server\\profiles\\u", "\\\\server\\profiles\\u\\Aerolume"},
      // No folder at all, or one relative to wherever the saver was started: no user's copies.
      {"", std::nullopt},
      {"AppData\\Roaming", std::nullopt},
      {"C:AppData", std::nullopt},
      {"\\AppData", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.appData);
    EXPECT_EQ(UserSettingsFolder(Environment{.appData = c.appData}), c.folder);
  }
}

}  // namespace
}  // namespace aerolume::platform
