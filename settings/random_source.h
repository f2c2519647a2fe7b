// The random draws that pick skies, place clouds and bring wrapped clouds back in. One source,
// owned by the renderer and passed down, so that a seed fixes everything a sky looks like.
#pragma once

#include <cstdint>
#include <ctime>
#include <random>

namespace aerolume::settings {

class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed) : engine_(seed) {}

  // Starts the sequence of seed again.
  void Seed(std::uint32_t seed) { engine_.seed(seed); }

  // A non-negative integer, uniform over 0 to 2^31 - 1: callers take remainders of it, and the
  // range is the one their rules were made for.
  std::int32_t Draw() { return static_cast<std::int32_t>(engine_() >> 1); }

 private:
  std::mt19937 engine_;
};

// The seed of a run that is not asked to repeat one: the time in seconds.
inline std::uint32_t ClockSeed() { return static_cast<std::uint32_t>(std::time(nullptr)); }

}  // namespace aerolume::settings
