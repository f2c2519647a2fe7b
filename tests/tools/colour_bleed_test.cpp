// The colour bled under transparent texels, against a search of every texel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/skygen/colour_bleed.h"
#include "tools/skygen/random_source.h"

namespace aerolume::skygen {
namespace {

constexpr float kShows = 0.04f;

// Each texel its own colour, so that a colour names the texel it came from.
ColourPicture NumberedColours(int width, int height) {
  ColourPicture colour(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      colour.At(x, y) = {static_cast<float>(x), static_cast<float>(y), 7.0f};
  return colour;
}

struct BleedCase {
  const char* name;
  int width, height;
  float share;  // of texels that show, placed at random; 0 for the fixed ones below
  std::vector<std::pair<int, int>> showing;
};

const BleedCase kCases[] = {
    {"OneTexelInTheMiddle", 9, 7, 0, {{4, 3}}}, {"TwoCornersFarApart", 40, 3, 0, {{0, 0}, {39, 2}}},
    {"OneColumn", 1, 30, 0, {{0, 29}}},         {"SparseScatter", 64, 48, 0.01f, {}},
    {"DenseScatter", 50, 70, 0.3f, {}},         {"WideAndFlat", 300, 5, 0.02f, {}},
};

void PrintTo(const BleedCase& c, std::ostream* os) { *os << c.name; }

class ColourBleedTest : public ::testing::TestWithParam<BleedCase> {};

// Every texel below the line takes the colour of a texel above it at the least distance (any of
// them when several are equally near); texels above it keep their own.
TEST_P(ColourBleedTest, EachFaintTexelTakesTheNearestShowingColour) {
  const BleedCase& c = GetParam();
  GreyPicture opacity(c.width, c.height);
  RandomSource random(5);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      opacity.At(x, y) = random.Unit() < c.share ? random.Between(kShows, 1.0f)
                                                 : random.Between(0.0f, kShows * 0.99f);
  for (const auto& [x, y] : c.showing) opacity.At(x, y) = 0.5f;
  ColourPicture colour = NumberedColours(c.width, c.height);
  BleedEdgeColour(colour, opacity, kShows);

  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const Colour got = colour.At(x, y);
      if (opacity.At(x, y) >= kShows) {
        ASSERT_EQ(got.r, x);
        ASSERT_EQ(got.g, y);
        continue;
      }
      double least = 1e30;
      for (int sy = 0; sy < c.height; ++sy)
        for (int sx = 0; sx < c.width; ++sx)
          if (opacity.At(sx, sy) >= kShows) least = std::min(least, std::hypot(sx - x, sy - y));
      const int fromX = static_cast<int>(got.r), fromY = static_cast<int>(got.g);
      ASSERT_GE(opacity.At(fromX, fromY), kShows)
          << x << "," << y << " took a faint texel's colour";
      ASSERT_NEAR(std::hypot(fromX - x, fromY - y), least, 1e-9)
          << x << "," << y << " took " << fromX << "," << fromY;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ColourBleedTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture where nothing shows has no colour to bleed: it stays as it is.
TEST(ColourBleedEdgeTest, PictureWithNothingShowingIsLeftAlone) {
  GreyPicture opacity(6, 4);
  ColourPicture colour = NumberedColours(6, 4);
  BleedEdgeColour(colour, opacity, kShows);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(colour.At(x, y).r, x);
}

}  // namespace
}  // namespace aerolume::skygen
