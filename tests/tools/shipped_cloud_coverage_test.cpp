// The cloud pictures the build ships: how much of each opacity picture is solid cloud. Twenty
// copies stack towards the eye, so a picture that is mostly cloud turns the screen into a wall;
// one that is hardly cloud leaves an empty sky. Every shipped sky is listed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/tools/skygen_test_support.h"
#include "tools/skygen/sky_folder.h"

namespace aerolume::skygen {
namespace {

using testing::DecodeJpeg;

struct ShippedSky {
  const char* folder;
  double leastCover;  // fraction of pixels with opacity above one half
  double mostCover;
};

// Scattered heaps, low in the picture so that the sky above shows between the copies; the overcast
// and the towers cover more of theirs. What share of the screen they leave to the sky is measured
// on rendered frames by scripts/measure-skies.
constexpr ShippedSky kShippedSkies[] = {
    {"clear-midday", 0.04, 0.10},  {"golden-evening", 0.04, 0.10},  {"dusk", 0.04, 0.10},
    {"dawn", 0.04, 0.10},          {"bright-overcast", 0.05, 0.12}, {"storm-light", 0.04, 0.10},
    {"summer-towers", 0.04, 0.12}, {"winter-morning", 0.04, 0.10},  {"moonlit-night", 0.04, 0.10},
};

TEST(ShippedCloudCoverageTest, EachSkyIsScatteredCloudNotAWall) {
  for (const ShippedSky& sky : kShippedSkies) {
    SCOPED_TRACE(sky.folder);
    const std::string path =
        std::string(AEROLUME_BUILT_DATA_FOLDER) + "/" + sky.folder + "/" + kCloudOpacityFileName;
    const auto opacity = DecodeJpeg(path);
    ASSERT_TRUE(opacity) << path;
    std::size_t solid = 0, clear = 0;
    for (int y = 0; y < opacity->height; ++y)
      for (int x = 0; x < opacity->width; ++x) {
        const int level = opacity->At(x, y)[0];
        solid += level > 127;
        clear += level == 0;
      }
    const double pixels = static_cast<double>(opacity->width) * opacity->height;
    const double cover = solid / pixels;
    std::printf("%-16s opacity > 0.5 on %4.1f%% of the picture, exactly 0 on %4.1f%%\n", sky.folder,
                100.0 * cover, 100.0 * clear / pixels);
    EXPECT_GE(cover, sky.leastCover);
    EXPECT_LE(cover, sky.mostCover);
    // The surroundings are clear sky, not a faint veil over everything.
    EXPECT_GT(clear / pixels, 0.45);
  }
}

// A sky added to the list without bounds here would go unchecked.
TEST(ShippedCloudCoverageTest, EverySkyOfTheSkyListIsChecked) {
  std::ifstream list(std::string(AEROLUME_BUILT_DATA_FOLDER) + "/defaultScenario.xml");
  ASSERT_TRUE(list);
  const std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  int skies = 0;
  for (std::size_t at = text.find("path=\""); at != std::string::npos;
       at = text.find("path=\"", at + 1)) {
    const std::size_t start = at + 6;
    const std::string sky = text.substr(start, text.find('"', start) - start);
    ++skies;
    EXPECT_TRUE(std::any_of(std::begin(kShippedSkies), std::end(kShippedSkies),
                            [&](const ShippedSky& s) { return sky == s.folder; }))
        << sky << " has no coverage bounds here";
  }
  EXPECT_EQ(skies, static_cast<int>(std::size(kShippedSkies)));
}

}  // namespace
}  // namespace aerolume::skygen
