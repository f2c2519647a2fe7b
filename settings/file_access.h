// The file-system questions of the settings rules, answered by each system in its own way
// (linux/, win32/). Failures leave errno set, so that the save rules can tell a refusal (no
// permission, a read-only medium) from other errors on every system alike.
#pragma once

#include <optional>
#include <string>

namespace aerolume::settings {

// The whole content of a regular file; none when it cannot be read. Something that is not a
// regular file (a folder, a pipe waiting for a writer) is refused without blocking.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Whether something is at path: a file, a link, or an entry that this user may not look at.
bool IsThere(const std::string& path);

// Whether path may be replaced: true when it is missing (it is then created) or writable; false
// with errno saying why otherwise. Replacing works through the folder, so without this check a
// file that its owner made read-only in a writable folder would be replaced all the same.
bool MayReplace(const std::string& path);

// Creates folder and the folders above it that are missing, for this user alone where the system
// says so (mode 0700 on Linux). False with errno set when the folder is not there afterwards.
bool MakeFolders(const std::string& folder);

}  // namespace aerolume::settings
