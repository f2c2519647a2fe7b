// Cloud motion: opacity by depth, the step, the wrap with its entry regions, and the speed sliders.
#include "render/cloud_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/cloud_speed.h"
#include "render/sprite_quad.h"
#include "settings/random_source.h"

namespace aerolume::render {
namespace {

// The cases trace a ramp: opacity rises by 1/50 per unit of depth up to 1 at z 50, holds 1 through
// z 90, then falls by 0.1 per unit to 0 at z 100 (z 95 gives 0.5).
TEST(CloudMotion, OpacityFollowsDepth) {
  const struct {
    float z, opacity;
  } cases[] = {{0, 0}, {10, 0.2f}, {25, 0.5f}, {50, 1}, {70, 1}, {90, 1}, {95, 0.5f}, {100, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(OpacityAtDepth(c.z), c.opacity) << "z " << c.z;
}

// Set takes x, y, z, then the velocities: x 1, y 2, z 25 with vx 0.5, vy 0, vz 1. Alpha comes from
// z 25 (0.5), not from z 26 (0.52), and the colour channels stay as they were.
TEST(CloudMotion, StepFadesByTheDepthBeforeMovingThenMovesTheQuad) {
  SpriteQuad quad;
  quad.r = 0.25f;
  quad.g = 0.5f;
  quad.b = 0.75f;
  CloudMotion motion;
  motion.Set(&quad, 1, 2, 25, 0.5f, 0, 1);
  settings::RandomSource random(1);

  EXPECT_TRUE(motion.Step(random));
  EXPECT_FLOAT_EQ(quad.a, 0.5f);  // from z 25, not 26
  EXPECT_FLOAT_EQ(quad.x, 1.5f);
  EXPECT_FLOAT_EQ(quad.y, 2);
  EXPECT_FLOAT_EQ(quad.z, 26);
  EXPECT_EQ(quad.r, 0.25f);
  EXPECT_EQ(quad.g, 0.5f);
  EXPECT_EQ(quad.b, 0.75f);
}

// With no quad the step reports false and leaves the depth at 10, although vz is 1.
TEST(CloudMotion, StepWithoutQuadDoesNothing) {
  CloudMotion motion;
  motion.Set(nullptr, 0, 0, 10, 1, 1, 1);
  settings::RandomSource random(1);
  EXPECT_FALSE(motion.Step(random));
  EXPECT_EQ(motion.z, 10);
}

struct WrapCase {
  const char* name;
  float z, vz;
  bool wraps;
  float zAfter;
};

// A wrap needs z to pass 100 going forward or drop below 0 going backward; landing exactly on an
// end does not wrap. A forward wrap lands at 0, a backward one at 99, and at z 150 nothing wraps
// unless it is moving forward.
const WrapCase kWrapCases[] = {
    {"PastTheEye", 99.995f, 0.01f, true, 0},
    {"ExactlyAtTheEye", 99.5f, 0.5f, false, 100},
    {"BehindTheFarEnd", 0.2f, -0.5f, true, 99},
    {"ExactlyAtTheFarEnd", 0.5f, -0.5f, false, 0},
    {"StandingStill", 150, 0, false, 150},
    {"MovingAwayBeyondTheEye", 150, -0.5f, false, 149.5f},
};

// respawnCount is shared by all motions and rises by one per wrap. The wrapping frame draws at
// alpha 0, and the next step gives the alpha of the new depth.
TEST(CloudMotion, WrapsOnlyWhenLeavingTheRangeInItsDirection) {
  for (const WrapCase& c : kWrapCases) {
    SCOPED_TRACE(c.name);
    SpriteQuad quad;
    CloudMotion motion;
    motion.Set(&quad, 5, 5, c.z, 0, 0, c.vz);
    const std::int32_t before = respawnCount;
    settings::RandomSource random(7);

    ASSERT_TRUE(motion.Step(random));
    EXPECT_FLOAT_EQ(motion.z, c.zAfter);
    EXPECT_FLOAT_EQ(quad.z, c.zAfter);
    EXPECT_EQ(respawnCount, before + (c.wraps ? 1 : 0));
    if (c.wraps) {
      EXPECT_EQ(quad.a, 0);  // invisible in the frame of its wrap
      motion.Step(random);
      EXPECT_FLOAT_EQ(quad.a, OpacityAtDepth(c.zAfter));
    } else {
      EXPECT_FLOAT_EQ(motion.x, 5);
      EXPECT_FLOAT_EQ(motion.y, 5);
    }
  }
}

// z 0.005 moving by -0.01 drops below 0 and lands at 99; on the falling ramp that gives 0.1.
TEST(CloudMotion, WrappingBackwardsComesInNearTheEyeAtLowOpacity) {
  SpriteQuad quad;
  CloudMotion motion;
  motion.Set(&quad, 0, 0, 0.005f, 0, 0, -0.01f);
  settings::RandomSource random(1);
  motion.Step(random);
  ASSERT_EQ(motion.z, 99);
  motion.Step(random);
  EXPECT_FLOAT_EQ(quad.a, 0.1f);
}

// Three wraps in a row from a count divisible by three come in right, left and below, drawing two,
// two and four values from the generator in that order.
TEST(CloudMotion, ConsecutiveWrapsCycleThroughTheEntryRegions) {
  // 300 % 3 is 0, so the three wraps pick the regions in order 0, 1, 2. A second generator with
  // the same seed predicts the draws. The third wrap draws four values, and its position uses r[6]
  // and r[7].
  respawnCount = 300;
  settings::RandomSource expectedDraws(12345);
  int r[9];
  for (int& value : r) value = expectedDraws.Draw();
  settings::RandomSource random(12345);

  SpriteQuad quad;
  CloudMotion motion;
  const struct {
    float x, y;
  } expected[] = {
      {static_cast<float>(75 + r[0] % 24), static_cast<float>(10 - r[1] % 30)},
      {-static_cast<float>(75 + r[2] % 24), static_cast<float>(10 - r[3] % 30)},
      {static_cast<float>(20 - r[6] % 40), static_cast<float>(-40 - r[7] % 50)},
  };
  for (const auto& entry : expected) {
    // Each run starts at z 100 moving forward, so every step wraps.
    motion.Set(&quad, 0, 0, 100, 0, 0, 0.5f);
    ASSERT_TRUE(motion.Step(random));
    EXPECT_EQ(motion.x, entry.x);
    EXPECT_EQ(motion.y, entry.y);
    EXPECT_EQ(quad.x, entry.x);
    EXPECT_EQ(quad.y, entry.y);
  }
  EXPECT_EQ(respawnCount, 303);
  // The ninth draw matching r[8] shows that no more and no fewer than eight came before.
  EXPECT_EQ(random.Draw(), r[8]);  // exactly eight values were drawn
}

// With non-negative draws, 75 + r % 24 stays in 75..98, 10 - r % 30 in -19..10, 20 - r % 40 in
// -19..20 and -40 - r % 50 in -89..-40.
TEST(CloudMotion, EntryPointsStayInsideTheirRegions) {
  respawnCount = 0;
  settings::RandomSource random(99);
  SpriteQuad quad;
  CloudMotion motion;
  for (int wrap = 0; wrap < 600; ++wrap) {
    // The region is read before Respawn, because Respawn advances the counter.
    const int k = respawnCount % 3;
    motion.Set(&quad, 0, 0, -1, 0, 0, -1);
    ASSERT_TRUE(motion.Respawn(random));
    if (k == 0) {
      EXPECT_TRUE(motion.x >= 75 && motion.x <= 98) << motion.x;
      EXPECT_TRUE(motion.y >= -19 && motion.y <= 10) << motion.y;
    } else if (k == 1) {
      EXPECT_TRUE(motion.x >= -98 && motion.x <= -75) << motion.x;
      EXPECT_TRUE(motion.y >= -19 && motion.y <= 10) << motion.y;
    } else {
      EXPECT_TRUE(motion.x >= -19 && motion.x <= 20) << motion.x;
      EXPECT_TRUE(motion.y >= -89 && motion.y <= -40) << motion.y;
    }
    EXPECT_EQ(motion.z, 99);
    EXPECT_EQ(quad.a, 0);
  }
}

// 49 and 50 split the sign of vz, and no slider value gives 0. The x cases fit (xSpeed - 50) / 100
// times |vz|; for example 75 with vz 0.5 gives 0.125.
TEST(CloudSpeed, SlidersMapToVelocities) {
  const struct {
    std::int32_t zSpeed;
    float vz;
    std::int32_t xSpeed;
    float vx;
  } cases[] = {
      {0, -0.5f, 100, 0.25f},
      {49, -0.01f, 0, -0.005f},
      {50, 0.01f, 50, 0},
      {51, 0.01f, 100, 0.005f},
      {100, 0.5f, 0, -0.25f},
      {100, 0.5f, 75, 0.125f},
      // The options file may hold any 32-bit value: the far ends compute without overflow.
      {INT32_MIN, -21474836.0f, INT32_MAX, 4.6116859e14f},
      {INT32_MAX, 21474836.0f, INT32_MIN, -4.6116859e14f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "zSpeed " << c.zSpeed << ", xSpeed " << c.xSpeed);
    const float vz = DepthVelocity(c.zSpeed);
    EXPECT_FLOAT_EQ(vz, c.vz);
    // The tolerance is absolute (1e-7) near zero and relative (1e-6) for the huge far-end values.
    EXPECT_NEAR(SidewaysVelocity(c.xSpeed, vz), c.vx, std::max(1e-7, 1e-6 * std::fabs(c.vx)));
  }
}

}  // namespace
}  // namespace aerolume::render
