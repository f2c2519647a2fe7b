/*
 * Seeded two-dimensional gradient noise in the Perlin manner. The constructor shuffles 0 to 255
 * with the given random source into a permutation table that is stored twice over. At hashes each
 * lattice corner through that table to pick one of eight gradients, takes each gradient's dot
 * product with the offset to the point, and blends the four results with the quintic fade. Fractal
 * and Billows both call At once per octave and return an amplitude-weighted average.
 */
#include "tools/skygen/gradient_noise.h"

#include <cmath>
#include <numeric>
#include <utility>

namespace aerolume::skygen {
namespace {

// Eight unit-ish gradient directions.
constexpr float kGradients[8][2] = {{1, 0},
                                    {-1, 0},
                                    {0, 1},
                                    {0, -1},
                                    {0.7071f, 0.7071f},
                                    {-0.7071f, 0.7071f},
                                    {0.7071f, -0.7071f},
                                    {-0.7071f, -0.7071f}};

// Quintic fade curve: smooth value, slope and curvature at the lattice.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Per-octave rotation by about 37 degrees.
constexpr float kTurnCos = 0.7986f;
constexpr float kTurnSin = 0.6018f;

}  // namespace

GradientNoise::GradientNoise(RandomSource& random) {
  std::array<std::uint16_t, 256> order{};
  std::iota(order.begin(), order.end(), std::uint16_t{0});
  // Fisher-Yates by hand: std::shuffle's sequence differs between libraries.
  for (std::uint32_t i = 255; i > 0; --i) std::swap(order[i], order[random.Below(i + 1)]);
  for (int i = 0; i < 512; ++i) permutation_[i] = order[i & 255];
}

float GradientNoise::At(float x, float y) const {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // The mask wraps the lattice so the noise repeats every 256 units; with two's complement a
  // negative cell also lands in range, for example -1 & 255 = 255.
  const int ix = static_cast<int>(fx) & 255;
  const int iy = static_cast<int>(fy) & 255;
  const float dx = x - fx;
  const float dy = y - fy;
  auto corner = [&](int cx, int cy, float px, float py) {
    // Two table lookups turn the cell's coordinates into a pseudo-random index, and & 7 reduces it
    // to one of the eight gradients.
    const float* g = kGradients[permutation_[permutation_[ix + cx] + iy + cy] & 7];
    return g[0] * px + g[1] * py;
  };
  const float n00 = corner(0, 0, dx, dy);
  const float n10 = corner(1, 0, dx - 1, dy);
  const float n01 = corner(0, 1, dx, dy - 1);
  const float n11 = corner(1, 1, dx - 1, dy - 1);
  const float u = Fade(dx);
  const float v = Fade(dy);
  const float bottom = n00 + (n10 - n00) * u;
  const float top = n01 + (n11 - n01) * u;
  // At a lattice point dx = dy = 0, so n00 = 0 and u = v = 0, and the result is exactly 0; the
  // noise varies only between lattice points.
  return (bottom + (top - bottom) * v) * 1.4142f;
}

// Each octave doubles the frequency and turns the coordinates by the same angle, and adds a fixed
// per-octave offset so the octaves do not line up. Dividing by total keeps the result on At's
// scale: with 3 octaves and a gain of 0.5 the weights are 1, 0.5 and 0.25, and the divisor is
// 1.75.
float GradientNoise::Fractal(float x, float y, int octaves, float gain) const {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * At(x + 17.3f * i, y - 9.1f * i);
    total += amplitude;
    amplitude *= gain;
    const float nx = (x * kTurnCos - y * kTurnSin) * 2.0f;
    y = (x * kTurnSin + y * kTurnCos) * 2.0f;
    x = nx;
  }
  return sum / total;
}

// Same octave scheme as Fractal, but each octave adds 1 - |noise|, which is highest where the
// noise crosses zero, so the sum is at most 1 and forms rounded ridges.
float GradientNoise::Billows(float x, float y, int octaves, float gain) const {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * (1.0f - std::fabs(At(x - 5.7f * i, y + 3.9f * i)));
    total += amplitude;
    amplitude *= gain;
    const float nx = (x * kTurnCos - y * kTurnSin) * 2.0f;
    y = (x * kTurnSin + y * kTurnCos) * 2.0f;
    x = nx;
  }
  return sum / total;
}

}  // namespace aerolume::skygen
