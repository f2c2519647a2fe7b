// Replacing a file so that readers only ever see the old or the complete new content.
#pragma once

#include <string>
#include <string_view>

namespace aerolume::settings {

// Writes content into a temporary file in the same folder, flushes it to disk and renames it over
// path. The old file keeps its permission bits (and its owner, where the process may set it); a
// new one gets 0666 less the umask. False, with path untouched and no temporary left behind, when
// any step fails; errno then holds the failing step's reason. A symbolic link at path stays and
// its target is replaced.
bool ReplaceFile(const std::string& path, std::string_view content);

}  // namespace aerolume::settings
