// Milliseconds of the monotonic clock, for the X11 layer's own timing (how long to trust what it
// knows of a window, when to read the monitor's power level again).
#pragma once

#include <chrono>
#include <cstdint>

namespace aerolume::platform {

inline std::int64_t MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace aerolume::platform
