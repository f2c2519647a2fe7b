// Running a step with a small file system of its own mounted on a folder, where the test may mount
// one: as root, or as a user allowed to make a user namespace.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace aerolume::settings::testing {

namespace detail {

inline bool WriteProcFile(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  file.flush();
  return static_cast<bool>(file);
}

// Gives this process a mount namespace of its own in which it may mount.
inline bool EnterPrivateMounts() {
  if (::geteuid() == 0) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
  } else {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return false;
    }
  }
  // Nothing mounted here may show outside.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace detail

// Runs step in a child process in which a tmpfs with the given options (e.g. "size=16k") is
// mounted on folder; the mount ends with the child. step returns what it found wrong, "" when
// all was as expected. None when no file system could be mounted here.
inline std::optional<std::string> RunOnPrivateTmpfs(const std::string& folder,
                                                    const std::string& options,
                                                    const std::function<std::string()>& step) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (!detail::EnterPrivateMounts() ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      ::_exit(2);
    }
    const std::string problems = step();
    const bool written = ::write(pipeEnds[1], problems.data(), problems.size()) ==
                         static_cast<ssize_t>(problems.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string problems;
  char buffer[4096];
  ssize_t count = 0;
  while ((count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) problems.append(buffer, count);
  ::close(pipeEnds[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "the step crashed";
  if (WEXITSTATUS(status) == 2) return std::nullopt;
  if (WEXITSTATUS(status) != 0) return "the step's findings were lost";
  return problems;
}

}  // namespace aerolume::settings::testing
