#include "settings/settings_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "settings/xml_file.h"

namespace aerolume::settings {
namespace {

std::optional<std::string> UserCopyPath(const SettingsFolders& folders,
                                        const std::string& fileName) {
  if (!folders.user) return std::nullopt;
  return *folders.user + "/" + fileName;
}

// Whether something is at path: a file, a link, or an entry that this user may not look at.
bool IsThere(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// The failures after which the user's copy is written instead of the data folder's file.
bool IsRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Whether path may be replaced: true when it is missing (it is then created) or writable.
// Replacing works through the folder, so without this check a file that its owner made
// read-only in a writable folder would be replaced all the same.
bool MayReplace(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

// Writes document to path unless the file is there and may not be written. False, with errno and
// error (when given) saying why, when it was not written.
bool SaveIfAllowed(const XmlDocument& document, const std::string& path, SaveError* error) {
  if (MayReplace(path)) return SaveXmlFile(document, path, error);
  const int failure = errno;
  if (error) *error = {path, std::strerror(failure)};
  errno = failure;
  return false;
}

// Creates folder and the folders above it that are missing, each with mode 0700.
bool MakeFolders(const std::string& folder) {
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string prefix = folder.substr(0, end);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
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
