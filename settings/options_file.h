// Moving SaverOptions between memory and "options.xml".
#pragma once

#include <string>

#include "platform/message_boxes.h"
#include "settings/save_error.h"
#include "settings/saver_options.h"
#include "settings/settings_folders.h"

namespace aerolume::settings {

// Reads fileName into options: the user's copy when there is one, else the data folder's (see
// settings_location.h). Fields whose element is missing keep their values. A file
// that cannot be read or parsed is reported in a box captioned with its path and leaves options
// unchanged. True when the file was read.
bool LoadOptions(SaverOptions& options, const SettingsFolders& folders, const std::string& fileName,
                 platform::MessageBoxes& boxes);

// Writes the whole record as fileName, replacing the file in one step: the user's copy when there
// is one, else the data folder's file, else a new user's copy (see settings_location.h).
// True when written; on failure error (when given) says which file and why.
bool SaveOptions(const SaverOptions& options, const SettingsFolders& folders,
                 const std::string& fileName, SaveError* error = nullptr);

}  // namespace aerolume::settings
