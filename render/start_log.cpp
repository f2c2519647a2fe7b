#include "render/start_log.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace aerolume::render {
namespace {

// The value in kB of one "Name:  value kB" line of /proc/self/status; 0 when it is not there.
long StatusKilobytes(const char* status, const char* name) {
  const char* line = std::strstr(status, name);
  return line ? std::strtol(line + std::strlen(name), nullptr, 10) : 0;
}

}  // namespace

StartLog::StartLog(const std::string& path) {
  if (!path.empty())
    file_ = std::fopen(path.c_str(), "ae");  // not inherited by programs started here
}

StartLog::~StartLog() {
  if (file_) std::fclose(file_);
}

void StartLog::Mark(const std::string& what) {
  if (!file_) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // A few dozen marks in a start: reading the small status file each time costs nothing seen.
  char status[4096] = {};
  if (std::FILE* file = std::fopen("/proc/self/status", "r")) {
    status[std::fread(status, 1, sizeof status - 1, file)] = '\0';
    std::fclose(file);
  }
  std::fprintf(file_, "%lld %ld %ld %s\n",
               static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000,
               StatusKilobytes(status, "VmHWM:"), StatusKilobytes(status, "VmRSS:"), what.c_str());
  // Flushed each time: the program may be ended from outside at any moment.
  std::fflush(file_);
}

}  // namespace aerolume::render
