#include "render/start_log.h"

#include <cstdlib>
#include <ctime>

#include "render/start_log_system.h"

namespace aerolume::render {

StartLog::StartLog(const std::string& path) {
  if (!path.empty()) file_ = OpenStartLogFile(path);
}

StartLog::~StartLog() {
  if (file_) std::fclose(file_);
}

void StartLog::Mark(const std::string& what) {
  if (!file_) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const ResidentMemory memory = ReadResidentMemory();
  std::fprintf(file_, "%lld %ld %ld %s\n",
               static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000, memory.peakKb,
               memory.currentKb, what.c_str());
  // Flushed each time: the program may be ended from outside at any moment.
  std::fflush(file_);
}

}  // namespace aerolume::render
