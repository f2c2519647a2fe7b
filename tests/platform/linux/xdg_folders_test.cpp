// The XDG rules of every folder lookup, seen through both of their users: the key files the key
// store tries, and the folder of each user's own settings. A relative path counts as unset in each
// variable, so the key file and the settings never come from two different folders.
#include "platform/linux/xdg_folders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/linux/xdg_key_store.h"
#include "platform/user_settings_folder.h"

namespace aerolume::platform {
namespace {

struct FolderCase {
  const char* name;
  Environment environment;
  std::vector<std::string> machineKeyFiles;
  std::vector<std::string> userKeyFiles;
  std::optional<std::string> settingsFolder;
};

const std::string kKey = "/Brightfold/Aerolume.conf";

const FolderCase kCases[] = {
    {"defaults from HOME",
     {.home = "/home/u"},
     {"/etc/xdg" + kKey},
     {"/home/u/.config" + kKey},
     "/home/u/.config/aerolume"},
    {"both variables",
     {.xdgConfigDirs = "/a:/b", .xdgConfigHome = "/x/config", .home = "/home/u"},
     {"/a" + kKey, "/b" + kKey},
     {"/x/config" + kKey},
     "/x/config/aerolume"},
    {"XDG_CONFIG_HOME without HOME",
     {.xdgConfigHome = "/x/config"},
     {"/etc/xdg" + kKey},
     {"/x/config" + kKey},
     "/x/config/aerolume"},
    {"relative XDG_CONFIG_HOME counts as unset",
     {.xdgConfigHome = "relative/config", .home = "/home/u"},
     {"/etc/xdg" + kKey},
     {"/home/u/.config" + kKey},
     "/home/u/.config/aerolume"},
    {"relative entries of XDG_CONFIG_DIRS are skipped, empty ones too",
     {.xdgConfigDirs = "etc/xdg::/opt/xdg:.", .home = "/home/u"},
     {"/opt/xdg" + kKey},
     {"/home/u/.config" + kKey},
     "/home/u/.config/aerolume"},
    {"no absolute entry in XDG_CONFIG_DIRS counts as unset",
     {.xdgConfigDirs = "etc/xdg:", .home = "/home/u"},
     {"/etc/xdg" + kKey},
     {"/home/u/.config" + kKey},
     "/home/u/.config/aerolume"},
    {"no home at all", {}, {"/etc/xdg" + kKey}, {}, std::nullopt},
    {"relative HOME counts as unset",
     {.xdgConfigHome = "config", .home = "home/u"},
     {"/etc/xdg" + kKey},
     {},
     std::nullopt},
};

TEST(XdgFolders, TheKeyFilesAndTheSettingsFolderFollowOneRule) {
  for (const FolderCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const XdgKeyStore keys(c.environment);
    EXPECT_EQ(keys.KeyFiles(KeyHive::LocalMachine), c.machineKeyFiles);
    EXPECT_EQ(keys.KeyFiles(KeyHive::CurrentUser), c.userKeyFiles);
    EXPECT_EQ(UserSettingsFolder(c.environment), c.settingsFolder);
  }
}

}  // namespace
}  // namespace aerolume::platform
