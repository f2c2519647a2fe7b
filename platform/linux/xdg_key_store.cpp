/*
 * Builds the candidate key-file paths once, at construction, from the XDG folders. ReadDir then
 * reads the first candidate of the hive that opens. Machine files follow XdgConfigDirs' search
 * order, and the user list has at most one path.
 */
#include "platform/linux/xdg_key_store.h"

#include <fstream>

#include "platform/linux/xdg_folders.h"

namespace aerolume::platform {

XdgKeyStore::XdgKeyStore(const Environment& environment) {
  for (const std::string& folder : XdgConfigDirs(environment))
    machineFiles_.push_back(folder + "/" + kKeyFileName);
  if (const std::optional<std::string> folder = XdgConfigHome(environment))
    userFiles_.push_back(*folder + "/" + kKeyFileName);
}

std::optional<std::string> ReadDirFromKeyFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::string line;
  while (std::getline(file, line)) {
    // Dropping a trailing CR lets files with CRLF endings match and keeps '\r' out of the value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // rfind from position 0 is a prefix test: "Dir=/opt/x" yields "/opt/x", and only the first
    // such line counts.
    if (line.rfind("Dir=", 0) == 0) return line.substr(4);
  }
  return std::nullopt;
}

const std::vector<std::string>& XdgKeyStore::KeyFiles(KeyHive hive) const {
  return hive == KeyHive::LocalMachine ? machineFiles_ : userFiles_;
}

std::optional<std::string> XdgKeyStore::ReadDir(KeyHive hive) const {
  for (const std::string& path : KeyFiles(hive)) {
    // The first file that opens decides, so a later file is not tried when that one lacks a Dir
    // line.
    if (std::ifstream(path)) return ReadDirFromKeyFile(path);
  }
  return std::nullopt;
}

}  // namespace aerolume::platform
