#include "render/start_log_system.h"

#include <cstdlib>
#include <cstring>

namespace aerolume::render {
namespace {

// The value in kB of one "Name:  value kB" line of /proc/self/status; 0 when it is not there.
long StatusKilobytes(const char* status, const char* name) {
  const char* line = std::strstr(status, name);
  return line ? std::strtol(line + std::strlen(name), nullptr, 10) : 0;
}

}  // namespace

std::FILE* OpenStartLogFile(const std::string& path) { return std::fopen(path.c_str(), "ae"); }

ResidentMemory ReadResidentMemory() {
  // A few dozen marks in a start: reading the small status file each time costs nothing seen.
  char status[4096] = {};
  if (std::FILE* file = std::fopen("/proc/self/status", "r")) {
    status[std::fread(status, 1, sizeof status - 1, file)] = '\0';
    std::fclose(file);
  }
  return {StatusKilobytes(status, "VmHWM:"), StatusKilobytes(status, "VmRSS:")};
}

}  // namespace aerolume::render
