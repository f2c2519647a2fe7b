#include "render/cloud_speed.h"

#include <cmath>

namespace aerolume::render {

// The slider values come from the options file as any 32-bit number: the arithmetic is done in
// double so that values near the limits cannot overflow.
float DepthVelocity(std::int32_t zSpeed) {
  if (zSpeed == 50) return 0.01f;
  return static_cast<float>((static_cast<double>(zSpeed) - 50) * 0.01);
}

float SidewaysVelocity(std::int32_t xSpeed, float vz) {
  const float d = std::fabs(100 / vz);
  return static_cast<float>(static_cast<double>(xSpeed) - 50) / d;
}

}  // namespace aerolume::render
