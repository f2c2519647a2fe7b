#include "render/start_log_system.h"

#include <windows.h>
#include <psapi.h>

#include "platform/win32/wide_text.h"

namespace aerolume::render {

// "b": LF line ends, as on Linux; "N": the handle is not inherited.
std::FILE* OpenStartLogFile(const std::string& path) {
  return ::_wfopen(platform::Widen(path).c_str(), L"abN");
}

ResidentMemory ReadResidentMemory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)) return {};
  return {static_cast<long>(counters.PeakWorkingSetSize / 1024),
          static_cast<long>(counters.WorkingSetSize / 1024)};
}

}  // namespace aerolume::render
