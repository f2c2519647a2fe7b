// Reading and writing the XML files of the data folder and the skies.
#pragma once

#include <string>

#include "platform/message_boxes.h"
#include "settings/save_error.h"
#include "settings/xml_document.h"

namespace aerolume::settings {

// The full path of a data file: the data folder, "/" and the bare file name. The data folder ends
// with "/" already; the doubled separator is harmless and is what the error box shows.
std::string DataFilePath(const std::string& dataFolder, const std::string& fileName);

// Loads path into document. When the file is missing, unreadable, empty, not well-formed XML or
// refused by the reader, shows "Error opening file for reading" with the path as caption and
// returns false.
bool LoadXmlFile(XmlDocument& document, const std::string& path, platform::MessageBoxes& boxes);

// Writes document as it prints (LF line ends), replacing path only once the whole text is on
// disk. False when it could not be written, with errno holding the reason and error (when given)
// naming path and the reason.
bool SaveXmlFile(const XmlDocument& document, const std::string& path, SaveError* error = nullptr);

}  // namespace aerolume::settings
