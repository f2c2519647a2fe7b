// How much the process's resident memory peaked above where it stood, for the readers' size bombs:
// a header promising gigabytes must be refused before anything of that size is touched.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <cstdint>
#include <fstream>
#include <string>

namespace aerolume::render::testing {

#ifdef _WIN32
// Windows keeps the peak working set and cannot reset it, nor cap the address space as simply:
// the growth counts from the peak so far, which only makes the probe less sensitive.
class PeakMemoryProbe {
 public:
  PeakMemoryProbe() : baselineKb_(PeakKb()) {}
  std::uint64_t GrowthKb() const {
    const std::uint64_t peak = PeakKb();
    return peak > baselineKb_ ? peak - baselineKb_ : 0;
  }

 private:
  static std::uint64_t PeakKb() {
    PROCESS_MEMORY_COUNTERS counters{};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize / 1024;
  }
  std::uint64_t baselineKb_;
};
#else

// The value in kB of a "Name:   123 kB" line of /proc/self/status, or 0.
inline std::uint64_t ProcStatusKb(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name + ":", 0) == 0) return std::stoull(line.substr(name.size() + 1));
  }
  return 0;
}

// From construction on: the growth of the resident peak (VmHWM). The address space is capped
// meanwhile, 1 GiB above what the process maps now, so that a reader that does try to allocate a
// bomb's gigabytes fails here instead of taking the machine's memory; a smaller bomb still fits
// under the cap and shows as growth.
class PeakMemoryProbe {
 public:
  PeakMemoryProbe() {
    // Writing 5 resets the peak to the current resident size (Linux 4.0 on); where that is not
    // allowed the peak so far is the baseline, which only makes the probe less sensitive.
    std::ofstream("/proc/self/clear_refs") << "5";
    baselineKb_ = ProcStatusKb("VmHWM");
    getrlimit(RLIMIT_AS, &saved_);
    rlimit capped = saved_;
    const rlim_t cap = (ProcStatusKb("VmSize") << 10) + (rlim_t{1} << 30);
    if (saved_.rlim_cur == RLIM_INFINITY || cap < saved_.rlim_cur) capped.rlim_cur = cap;
    setrlimit(RLIMIT_AS, &capped);
  }
  ~PeakMemoryProbe() { setrlimit(RLIMIT_AS, &saved_); }
  PeakMemoryProbe(const PeakMemoryProbe&) = delete;
  PeakMemoryProbe& operator=(const PeakMemoryProbe&) = delete;

  std::uint64_t GrowthKb() const {
    const std::uint64_t peak = ProcStatusKb("VmHWM");
    return peak > baselineKb_ ? peak - baselineKb_ : 0;
  }

 private:
  std::uint64_t baselineKb_ = 0;
  rlimit saved_{};
};
#endif

}  // namespace aerolume::render::testing
