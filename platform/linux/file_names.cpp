/*
 * On Linux, paths join with '/' and open through plain std::fopen, which takes the UTF-8 bytes as
 * they are.
 */
#include "platform/file_names.h"

namespace aerolume::platform {

const char kPathSeparator = '/';

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

}  // namespace aerolume::platform
