// The sky folders the generator writes, read back as the saver would read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>

#include "platform/fakes/recording_message_boxes.h"
#include "render/scene_description.h"
#include "tests/tools/skygen_test_support.h"
#include "tools/skygen/cloud_painter.h"
#include "tools/skygen/sky_folder.h"
#include "tools/skygen/sky_preset.h"

namespace aerolume::skygen {
namespace {

using testing::Bytes;
using testing::Decoded;
using testing::DecodeJpeg;
using testing::DecodeRunLengthTga;
using testing::ReadBytes;
using testing::TempFolder;

// How far, in levels of 255, the colour under a transparent texel (opacity 0 as decoded) may
// stray from the range of colours of the cloud's edge within reach of it: on average, and for all
// but the worst hundredth of such texels. JPEG's own error at the quality the generator writes is
// a few levels. (The pictures painted before the generator bled the edge colour outwards were off
// by 4 to 16 levels on average and by 23 to 75 at the 99th percentile.)
constexpr double kHaloMeanLevels = 3;
constexpr int kHaloLevels = 16;
// Decoded opacity from which a texel counts as the cloud's edge: 10 of 255, the painter's own
// line (kCloudFaintest) below which a texel is too faint to see and takes the colour of the
// nearest texel above it.
constexpr int kShows = 10;
// Transparent texels this close to the edge are checked: linear filtering mixes in the next
// texel, and the opacity's JPEG can move the edge by a texel or two.
constexpr int kHaloReach = 3;

// One preset painted with seed 1 into a scratch folder; every check reads the files back.
class PresetFolderTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_EQ(WriteSkyFolder(*FindPreset(GetParam()), 1, folder_.File("sky")), "");
  }

  std::string FileOf(const std::string& name) const { return folder_.File("sky") + "/" + name; }

  void CheckSceneDescription() const;
  void CheckSun() const;
  void CheckCloud() const;
  void CheckNoHalo() const;
  void CheckBackground() const;

  TempFolder folder_;
};

std::vector<std::string> PresetNames() {
  std::vector<std::string> names;
  for (const SkyPreset& preset : AllPresets()) names.emplace_back(preset.name);
  return names;
}

// Painting is the slow part, so one test per preset runs every check on the same folder.
TEST_P(PresetFolderTest, FolderHoldsWhatTheSaverNeeds) {
  {
    SCOPED_TRACE("scene.xml");
    CheckSceneDescription();
  }
  {
    SCOPED_TRACE("sun");
    CheckSun();
  }
  {
    SCOPED_TRACE("cloud");
    CheckCloud();
  }
  {
    SCOPED_TRACE("halo");
    CheckNoHalo();
  }
  {
    SCOPED_TRACE("background");
    CheckBackground();
  }
}

// The description names the four pictures, and they exist.
void PresetFolderTest::CheckSceneDescription() const {
  platform::RecordingMessageBoxes boxes;
  const auto description = render::ReadSceneDescription(FileOf(kSceneFileName), boxes);
  ASSERT_TRUE(description.has_value());
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_EQ(description->clouds.size(), 1u);
  for (const std::optional<std::string>& name :
       {description->back, description->sun, description->clouds[0].file,
        description->clouds[0].alpha}) {
    ASSERT_TRUE(name.has_value());
    EXPECT_TRUE(std::filesystem::is_regular_file(FileOf(*name))) << *name;
  }
}

// A run-length 32-bit TGA with a bright, opaque middle whose glow has ended at the edges.
void PresetFolderTest::CheckSun() const {
  std::string problem;
  const auto sun = DecodeRunLengthTga(ReadBytes(FileOf(kSunFileName)), problem);
  ASSERT_TRUE(sun) << problem;
  EXPECT_EQ(sun->width, kSunSize);
  EXPECT_EQ(sun->height, kSunSize);
  EXPECT_EQ(sun->packetsAcrossRows, 0u) << "TGA 2.0 packets end with their row";
  // Run-length coding must actually pay off on the clear surround.
  EXPECT_LT(ReadBytes(FileOf(kSunFileName)).size(), std::size_t{kSunSize} * kSunSize * 4 / 2);
  for (int i = 0; i < sun->width; ++i) {
    for (const auto& [x, y] : {std::pair{i, 0}, {i, sun->height - 1}, {0, i}, {sun->width - 1, i}})
      ASSERT_EQ(sun->At(x, y)[3], 0) << "edge pixel " << x << "," << y;
  }
  const unsigned char* centre = sun->At(sun->width / 2, sun->height / 2);
  EXPECT_GT(centre[3], 160);
  EXPECT_GT(centre[0] + centre[1] + centre[2], 3 * 200);  // a bright disc
}

// Colour and opacity of one size; opacity exactly 0 in the margin, a real cloud but not a wall.
void PresetFolderTest::CheckCloud() const {
  const auto colour = DecodeJpeg(FileOf(kCloudFileName));
  const auto opacity = DecodeJpeg(FileOf(kCloudOpacityFileName));
  ASSERT_TRUE(colour && opacity);
  EXPECT_EQ(colour->components, 3);
  EXPECT_EQ(opacity->components, 3);  // the saver reads three components
  ASSERT_EQ(colour->width, opacity->width);
  ASSERT_EQ(colour->height, opacity->height);
  const int margin = static_cast<int>(kCloudClearMargin * opacity->width);
  std::size_t opaque = 0, clear = 0;
  int strongest = 0;
  for (int y = 0; y < opacity->height; ++y) {
    for (int x = 0; x < opacity->width; ++x) {
      const unsigned char* p = opacity->At(x, y);
      const int level = (p[0] + p[1] + p[2]) / 3;
      const bool inMargin =
          x < margin || y < margin || x >= opacity->width - margin || y >= opacity->height - margin;
      if (inMargin) {
        ASSERT_EQ(level, 0) << "margin pixel " << x << "," << y;
      }
      ASSERT_LE(std::abs(p[0] - p[2]), 1) << "grey pixel " << x << "," << y;
      strongest = std::max(strongest, level);
      opaque += level > 128;
      clear += level == 0;
    }
  }
  const double pixels = static_cast<double>(opacity->width) * opacity->height;
  EXPECT_GT(strongest, 220);
  EXPECT_GT(opaque / pixels, 0.03) << "hardly any cloud";
  EXPECT_GT(clear / pixels, 0.4) << "a wall, not a cloud";
}

// Linear filtering mixes the colour under transparent texels into the cloud's edge: there it must
// be the edge's own colour, as the files decode, or the clouds get a light or dark rim. Each
// transparent texel within reach of texels that show is compared with their colours: it must lie,
// channel by channel, within their range (where two edges of different colours face each other,
// the colour between them steps from one to the other). The JPEG blurs such steps a little, so
// the bound is on the typical texel and on all but the worst hundredth, not on every one.
void PresetFolderTest::CheckNoHalo() const {
  const auto colour = DecodeJpeg(FileOf(kCloudFileName));
  const auto opacity = DecodeJpeg(FileOf(kCloudOpacityFileName));
  ASSERT_TRUE(colour && opacity);
  const int w = opacity->width, h = opacity->height;
  std::vector<int> offs;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (opacity->At(x, y)[0] != 0) continue;
      int low[3] = {255, 255, 255}, high[3] = {-1, -1, -1};
      for (int dy = -kHaloReach; dy <= kHaloReach; ++dy)
        for (int dx = -kHaloReach; dx <= kHaloReach; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= w || sy >= h || opacity->At(sx, sy)[0] < kShows ||
              dx * dx + dy * dy > kHaloReach * kHaloReach)
            continue;
          for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], int{colour->At(sx, sy)[c]});
            high[c] = std::max(high[c], int{colour->At(sx, sy)[c]});
          }
        }
      if (high[0] < 0) continue;  // no edge within reach
      int off = 0;
      for (int c = 0; c < 3; ++c) {
        const int under = colour->At(x, y)[c];
        off = std::max({off, low[c] - under, under - high[c]});
      }
      offs.push_back(off);
    }
  }
  ASSERT_GT(offs.size(), 200u) << "hardly any cloud edge";
  std::sort(offs.begin(), offs.end());
  const double mean = std::accumulate(offs.begin(), offs.end(), 0.0) / offs.size();
  const int percentile99 = offs[offs.size() * 99 / 100];
  std::printf(
      "%s: colour under the edge off by %.1f levels on average, %d at the 99th percentile, "
      "%d at most\n",
      GetParam().c_str(), mean, percentile99, offs.back());
  EXPECT_LE(mean, kHaloMeanLevels);
  EXPECT_LE(percentile99, kHaloLevels);
}

// The sky darkens upwards from the horizon.
void PresetFolderTest::CheckBackground() const {
  const auto back = DecodeJpeg(FileOf(kBackgroundFileName));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, kBackgroundWidth);
  EXPECT_EQ(back->height, kBackgroundHeight);
  EXPECT_EQ(back->components, 3);
  auto rowBrightness = [&](int y) {
    long sum = 0;
    for (int x = back->width / 4; x < back->width * 3 / 4; ++x) {
      const unsigned char* p = back->At(x, y);
      sum += p[0] + p[1] + p[2];
    }
    return sum / (back->width / 2);
  };
  // The top of the visible sky and the sky just above the horizon (a little below the middle).
  EXPECT_LT(rowBrightness(back->height * 4 / 100), rowBrightness(back->height * 64 / 100));
}

INSTANTIATE_TEST_SUITE_P(EveryPreset, PresetFolderTest, ::testing::ValuesIn(PresetNames()),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(SkyFolderSeedTest, SameSeedGivesIdenticalFilesAndAnotherSeedOtherPictures) {
  TempFolder folder;
  const SkyPreset& preset = *FindPreset("clear-midday");
  ASSERT_EQ(WriteSkyFolder(preset, 7, folder.File("a")), "");
  ASSERT_EQ(WriteSkyFolder(preset, 7, folder.File("b")), "");
  ASSERT_EQ(WriteSkyFolder(preset, 8, folder.File("c")), "");
  for (const char* name :
       {kSceneFileName, kBackgroundFileName, kSunFileName, kCloudFileName, kCloudOpacityFileName}) {
    const Bytes a = ReadBytes(folder.File("a") + "/" + name);
    ASSERT_FALSE(a.empty()) << name;
    EXPECT_EQ(a, ReadBytes(folder.File("b") + "/" + name)) << name;
  }
  for (const char* name : {kBackgroundFileName, kCloudFileName, kCloudOpacityFileName})
    EXPECT_NE(ReadBytes(folder.File("a") + "/" + name), ReadBytes(folder.File("c") + "/" + name))
        << name;
}

TEST(SkyFolderSeedTest, PresetsDifferWithTheSameSeed) {
  TempFolder folder;
  ASSERT_EQ(WriteSkyFolder(*FindPreset("dawn"), 3, folder.File("dawn")), "");
  ASSERT_EQ(WriteSkyFolder(*FindPreset("dusk"), 3, folder.File("dusk")), "");
  EXPECT_NE(ReadBytes(folder.File("dawn/") + kCloudOpacityFileName),
            ReadBytes(folder.File("dusk/") + kCloudOpacityFileName));
}

TEST(SkyFolderErrorTest, FolderThatCannotBeCreatedIsReported) {
  TempFolder folder;
  std::ofstream(folder.File("plain-file")) << "x";
  const std::string problem = WriteSkyFolder(*FindPreset("dusk"), 1, folder.File("plain-file/sky"));
  EXPECT_NE(problem.find("plain-file/sky"), std::string::npos) << problem;
}

}  // namespace
}  // namespace aerolume::skygen
