// Why a settings file could not be written, for the one place that tells the user: the
// configuration window's OK.
#pragma once

#include <string>

namespace aerolume::settings {

struct SaveError {
  std::string path;    // the file that could not be written
  std::string reason;  // the system's words for the failure, e.g. "Permission denied"
};

}  // namespace aerolume::settings
