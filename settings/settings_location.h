// Where "options.xml" and "defaultScenario.xml" are read and written.
//
// Each user may have an own copy of each file in the user's folder (SettingsFolders::user; on Linux
// $XDG_CONFIG_HOME/aerolume/, by default ~/.config/aerolume/). When there is one, it is read and
// written instead of the data folder's file. A user without one shares the data folder's file for
// as long as that can be written; when the folder or the file may not be written (no permission, a
// read-only file system), the save makes the user's copy instead. So a machine-wide installation
// keeps each user's own settings. With no data folder known (no installation found) only the user's
// copy is written. A file whose write permission is off is never replaced, although its folder
// would allow it.
#pragma once

#include <optional>
#include <string>

#include "settings/save_error.h"
#include "settings/settings_folders.h"
#include "settings/xml_document.h"

namespace aerolume::settings {

// The file to read: the user's copy of fileName when there is one (also one that cannot be read,
// so that the error names it), else the data folder's.
std::string SettingsPathToRead(const SettingsFolders& folders, const std::string& fileName);

// Writes document as fileName by the rule above, creating the user's folder (mode 0700) when the
// copy is made. True when written; on failure error (when given) names the last path tried and
// the system's reason.
bool SaveSettingsFile(const XmlDocument& document, const SettingsFolders& folders,
                      const std::string& fileName, SaveError* error);

}  // namespace aerolume::settings
