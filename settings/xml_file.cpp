/*
 * Glue between XmlDocument and the application: loading reports a failure in a message box, and
 * saving reports it through errno and an optional SaveError.
 */
#include "settings/xml_file.h"

#include <cerrno>
#include <cstring>

#include "platform/file_names.h"
#include "settings/replace_file.h"

namespace aerolume::settings {

std::string DataFilePath(const std::string& dataFolder, const std::string& fileName) {
  return dataFolder + platform::kPathSeparator + fileName;
}

bool LoadXmlFile(XmlDocument& document, const std::string& path, platform::MessageBoxes& boxes) {
  if (document.Load(path)) return true;
  boxes.Show(path, "Error opening file for reading", platform::Buttons::Ok);
  return false;
}

bool SaveXmlFile(const XmlDocument& document, const std::string& path, SaveError* error) {
  // Cleared first so that only an errno set during ReplaceFile counts; a failure that sets none is
  // reported as EIO.
  errno = 0;
  if (ReplaceFile(path, document.Print())) return true;
  const int failure = errno != 0 ? errno : EIO;
  if (error) *error = {path, std::strerror(failure)};
  errno = failure;
  return false;
}

}  // namespace aerolume::settings
