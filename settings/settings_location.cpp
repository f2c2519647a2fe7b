#include "settings/settings_location.h"

#include <cerrno>
#include <cstring>

#include "platform/file_names.h"
#include "settings/file_access.h"
#include "settings/xml_file.h"

namespace aerolume::settings {
namespace {

std::optional<std::string> UserCopyPath(const SettingsFolders& folders,
                                        const std::string& fileName) {
  if (!folders.user) return std::nullopt;
  return *folders.user + platform::kPathSeparator + fileName;
}

// The failures after which the user's copy is written instead of the data folder's file.
bool IsRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Writes document to path unless the file is there and may not be written. False, with errno and
// error (when given) saying why, when it was not written.
bool SaveIfAllowed(const XmlDocument& document, const std::string& path, SaveError* error) {
  if (MayReplace(path)) return SaveXmlFile(document, path, error);
  const int failure = errno;
  if (error) *error = {path, std::strerror(failure)};
  errno = failure;
  return false;
}

}  // namespace

std::string SettingsPathToRead(const SettingsFolders& folders, const std::string& fileName) {
  const std::optional<std::string> userCopy = UserCopyPath(folders, fileName);
  if (userCopy && IsThere(*userCopy)) return *userCopy;
  return DataFilePath(folders.data, fileName);
}

bool SaveSettingsFile(const XmlDocument& document, const SettingsFolders& folders,
                      const std::string& fileName, SaveError* error) {
  const std::string& dataFolder = folders.data;
  const std::optional<std::string> userCopy = UserCopyPath(folders, fileName);
  if (userCopy && IsThere(*userCopy)) return SaveIfAllowed(document, *userCopy, error);

  // Without a known installation there is no data folder to write: the name alone would put the
  // file at the root of the file system. The user's copy is the only place left.
  if (dataFolder.empty()) {
    if (!userCopy) {
      if (error) *error = {DataFilePath(dataFolder, fileName), "the data folder is not known"};
      return false;
    }
  } else {
    if (SaveIfAllowed(document, DataFilePath(dataFolder, fileName), error)) return true;
    if (!userCopy || !IsRefusal(errno)) return false;
  }

  if (!MakeFolders(*folders.user)) {
    const int failure = errno;
    if (error) *error = {*userCopy, std::strerror(failure)};
    return false;
  }
  return SaveIfAllowed(document, *userCopy, error);
}

}  // namespace aerolume::settings
