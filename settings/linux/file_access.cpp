/*
 * Linux answers to the settings file questions, built on POSIX calls so that each failure leaves
 * errno set.
 */
#include "settings/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace aerolume::settings {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // O_NONBLOCK makes opening a pipe with no writer return at once; fstat then refuses it as not a
  // regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> content;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    content.emplace();
    char buffer[16384];
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) content->append(buffer, count);
    // A read error drops everything read so far, so partial content is never returned.
    if (count < 0) content.reset();
  }
  ::close(fd);
  return content;
}

bool IsThere(const std::string& path) {
  struct stat info {};
  // A failure other than ENOENT or ENOTDIR, such as EACCES, still counts as something being there.
  return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool MayReplace(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

bool MakeFolders(const std::string& folder) {
  // Starting at index 1 skips a leading slash: for "/a/b" the prefixes are "/a" and then "/a/b",
  // each created with mode 0700, and one that already exists is accepted.
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string prefix = folder.substr(0, end);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return false;
  // A final path that exists but is a file passes mkdir as EEXIST, so it is caught here.
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

}  // namespace aerolume::settings
