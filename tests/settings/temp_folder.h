// A scratch folder per test (tests/support's), laid out like an installation's data folder with a
// home of its own for the user's copies, and small file helpers.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "settings/settings_folders.h"
#include "tests/support/temp_folder.h"

namespace aerolume::settings::testing {

class TempFolder : public test_support::TempFolder {
 public:
  TempFolder() : test_support::TempFolder("aerolume-settings-") {
    std::filesystem::create_directory(DataDir());
  }

  const std::string& Root() const { return Path(); }
  // The folder itself, without a trailing separator.
  std::string DataDir() const { return Root() + "/data"; }
  // What the program calls DataFolder: always ends with "/".
  std::string DataFolder() const { return DataDir() + "/"; }
  // Where a data file really lies.
  std::string PathOf(const std::string& fileName) const { return DataDir() + "/" + fileName; }
  // The user's configuration folder of this test (not created; $XDG_CONFIG_HOME of a real run),
  // the folder of the user's copies in it, and the user's copy of a file.
  std::string ConfigHome() const { return Root() + "/config"; }
  std::string UserFolder() const { return ConfigHome() + "/aerolume"; }
  std::string UserPathOf(const std::string& fileName) const {
    return UserFolder() + "/" + fileName;
  }
  // The data folder and the user's folder, as the program passes them to the settings: the
  // user's copies go to this test's folder, never to the real home.
  SettingsFolders Folders() const { return {DataFolder(), UserFolder()}; }
};

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sorted names in folder, one a line, to see that no temporary file was left behind.
inline std::string Listing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  std::string listing;
  for (const std::string& name : names) listing += name + '\n';
  return listing;
}

}  // namespace aerolume::settings::testing
