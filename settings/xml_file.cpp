#include "settings/xml_file.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstring>

#include "settings/replace_file.h"

namespace aerolume::settings {

std::string DataFilePath(const std::string& dataFolder, const std::string& fileName) {
  return dataFolder + "/" + fileName;
}

bool LoadXmlFile(TiXmlDocument& document, const std::string& path, platform::MessageBoxes& boxes) {
  if (document.LoadFile(path.c_str())) return true;
  boxes.Show(path, "Error opening file for reading", platform::Buttons::Ok);
  return false;
}

bool SaveXmlFile(const TiXmlDocument& document, const std::string& path, SaveError* error) {
  errno = 0;
  if (ReplaceFile(path, [&document](std::FILE* file) { return document.SaveFile(file); })) return true;
  if (error) *error = {path, errno != 0 ? std::strerror(errno) : "the file could not be written"};
  return false;
}

}  // namespace aerolume::settings
