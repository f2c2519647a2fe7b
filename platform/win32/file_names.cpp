/*
 * Widens UTF-8 paths so that _wfopen can open names outside the code page.
 */
#include "platform/file_names.h"

#include "platform/win32/wide_text.h"

namespace aerolume::platform {

const char kPathSeparator = '\\';

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return ::_wfopen(Widen(path).c_str(), Widen(mode).c_str());
}

}  // namespace aerolume::platform
