// The cloud picture: its opacity (the truncated grey level of the opacity picture), the box of its
// texels that are not fully transparent, and the texture coordinates that box can reach through
// GL_LINEAR sampling with GL_REPEAT.
#include "render/cloud_picture.h"

#include <gtest/gtest.h>

#include "platform/fakes/recording_message_boxes.h"
#include "tests/render/picture_fixtures.h"

namespace aerolume::render {
namespace {

using testing::Bytes;
using testing::JpegBytes;

TEST(CloudPicture, AlphaIsTheTruncatedGreyLevelOfTheOpacityPicture) {
  struct Case {
    unsigned char r, g, b;
    unsigned char alpha;
  };
  const Case cases[] = {{255, 255, 255, 255}, {255, 0, 0, 85}, {1, 1, 0, 0},
                        {0, 0, 0, 0},         {2, 2, 1, 1},    {100, 101, 102, 101}};
  for (const Case& c : cases) {
    Bytes rgba = {0, 0, 0, 77};
    const Bytes colour = {10, 20, 30};
    const Bytes opacity = {c.r, c.g, c.b};
    CopyColourRow(colour.data(), rgba.data(), 1);
    MergeOpacityRow(opacity.data(), rgba.data(), 1);
    EXPECT_EQ(rgba, (Bytes{10, 20, 30, c.alpha})) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
}

TEST(CloudPicture, WalksBothRowsInStep) {
  const Bytes colour = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const Bytes opacity = {0, 0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9};
  Bytes rgba(16, 0);
  CopyColourRow(colour.data(), rgba.data(), 4);
  MergeOpacityRow(opacity.data(), rgba.data(), 4);
  EXPECT_EQ(rgba, (Bytes{1, 2, 3, 0, 4, 5, 6, 3, 7, 8, 9, 6, 10, 11, 12, 9}));
}

// width x height RGBA texels, transparent except those listed (x, y from the bottom row).
Bytes AlphaMap(int width, int height, const std::vector<std::pair<int, int>>& opaque) {
  Bytes rgba(static_cast<std::size_t>(width) * height * 4, 200);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
  for (const auto& [x, y] : opaque) rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 1;
  return rgba;
}

TEST(CloudPicture, OpaqueTexelsBoxEveryTexelWithAlpha) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> opaque;
    std::optional<TexelBox> box;
  };
  const Case cases[] = {
      {"none", {}, std::nullopt},
      {"one", {{3, 2}}, TexelBox{3, 2, 3, 2}},
      {"spread", {{5, 1}, {2, 6}, {7, 3}}, TexelBox{2, 1, 7, 6}},
      {"corners", {{0, 0}, {7, 7}}, TexelBox{0, 0, 7, 7}},
  };
  for (const Case& c : cases) {
    const Bytes rgba = AlphaMap(8, 8, c.opaque);
    const auto box = OpaqueTexels(rgba.data(), 8, 8);
    ASSERT_EQ(box.has_value(), c.box.has_value()) << c.name;
    if (!box) continue;
    EXPECT_EQ(std::tie(box->left, box->bottom, box->right, box->top),
              std::tie(c.box->left, c.box->bottom, c.box->right, c.box->top))
        << c.name;
  }
}

TEST(CloudPicture, SampledPartReachesEverySampleTheBoxCanChange) {
  // A 16 x 8 texture: a texel is 1/16 wide and 1/8 high. GL_LINEAR reads texel i for coordinates
  // x 16 in (i - 0.5, i + 1.5); the part adds half a texel on each side of that.
  struct Case {
    const char* name;
    std::optional<TexelBox> box;
    TexCoordRect part;
  };
  const Case cases[] = {
      {"nothing shows", std::nullopt, {0, 0, 0, 0}},
      {"inner texel", TexelBox{5, 3, 5, 3}, {4 / 16.f, 2 / 8.f, 7 / 16.f, 5 / 8.f}},
      {"inner box", TexelBox{4, 2, 9, 4}, {3 / 16.f, 1 / 8.f, 11 / 16.f, 6 / 8.f}},
      // Next to an edge without touching it: the part stops at the edge.
      {"near the edges", TexelBox{1, 1, 14, 6}, {0, 0, 1, 1}},
      // Touching the right edge: GL_REPEAT blends the last texel into the samples near s = 0.
      {"right edge wraps", TexelBox{10, 3, 15, 4}, {0, 2 / 8.f, 1, 6 / 8.f}},
      // Touching the left edge: the first texel reaches the samples near s = 1.
      {"left edge wraps", TexelBox{0, 3, 4, 4}, {0, 2 / 8.f, 1, 6 / 8.f}},
      {"top edge wraps", TexelBox{5, 2, 6, 7}, {4 / 16.f, 0, 8 / 16.f, 1}},
      {"bottom edge wraps", TexelBox{5, 0, 6, 2}, {4 / 16.f, 0, 8 / 16.f, 1}},
  };
  for (const Case& c : cases) {
    const TexCoordRect part = SampledPart(c.box, 16, 8);
    EXPECT_FLOAT_EQ(part.s0, c.part.s0) << c.name;
    EXPECT_FLOAT_EQ(part.t0, c.part.t0) << c.name;
    EXPECT_FLOAT_EQ(part.s1, c.part.s1) << c.name;
    EXPECT_FLOAT_EQ(part.t1, c.part.t1) << c.name;
    EXPECT_EQ(part.Empty(), !c.box.has_value()) << c.name;
  }
}

class CloudPictureFiles : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const Bytes& jpeg) {
    testing::WriteFile(folder.File(name), jpeg);
    return folder.File(name);
  }
  testing::TempFolder folder;
  platform::RecordingMessageBoxes boxes;
};

TEST_F(CloudPictureFiles, MergesBottomRowFirstAndFindsTheOpaqueBoxOnTheWay) {
  // 16 x 8, colour grey; opacity black but for a white block at columns 4 to 11 of the top two
  // rows (rows 6 and 7 counted from the bottom).
  Bytes opacity = testing::Solid(16, 8, {0, 0, 0});
  for (int y = 0; y < 2; ++y) {
    for (int x = 4; x < 12; ++x) {
      for (int c = 0; c < 3; ++c) opacity[(y * 16 + x) * 3 + c] = 255;
    }
  }
  const std::string colourPath = Write("c.jpg", JpegBytes(16, 8, 3, testing::Solid(16, 8, {90, 90, 90})));
  const std::string opacityPath = Write("a.jpg", JpegBytes(16, 8, 3, opacity));
  CloudPicture picture;
  ASSERT_TRUE(picture.Read(colourPath, opacityPath, boxes));
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_EQ(picture.Width(), 16);
  ASSERT_EQ(picture.Height(), 8);
  ASSERT_EQ(picture.Rgba().size(), 16u * 8u * 4u);
  EXPECT_GT(picture.Rgba()[(7 * 16 + 8) * 4 + 3], 200);  // top row, inside the block
  EXPECT_EQ(picture.Rgba()[(0 * 16 + 8) * 4 + 3], 0);    // bottom row
  EXPECT_NEAR(picture.Rgba()[0], 90, 4);

  // The box found row by row is the box of the merged picture (JPEG may blur the block's edge).
  const auto whole = OpaqueTexels(picture.Rgba().data(), 16, 8);
  ASSERT_TRUE(whole.has_value());
  ASSERT_TRUE(picture.Opaque().has_value());
  const TexelBox& box = *picture.Opaque();
  EXPECT_EQ(std::tie(box.left, box.bottom, box.right, box.top),
            std::tie(whole->left, whole->bottom, whole->right, whole->top));
  EXPECT_LE(box.left, 4);
  EXPECT_GE(box.right, 11);
  EXPECT_EQ(box.top, 7);
  EXPECT_LE(box.bottom, 6);
}

TEST_F(CloudPictureFiles, FullyTransparentPictureHasNoBox) {
  const std::string colourPath = Write("c.jpg", JpegBytes(8, 8, 3, testing::Solid(8, 8, {255, 255, 255})));
  const std::string opacityPath = Write("a.jpg", JpegBytes(8, 8, 3, testing::Solid(8, 8, {0, 0, 0})));
  CloudPicture picture;
  ASSERT_TRUE(picture.Read(colourPath, opacityPath, boxes));
  EXPECT_FALSE(picture.Opaque().has_value());
}

TEST_F(CloudPictureFiles, DifferentSizesGiveNoPictureAndNoBox) {
  const std::string colourPath = Write("c.jpg", JpegBytes(16, 8, 3, testing::Solid(16, 8, {1, 2, 3})));
  const std::string opacityPath = Write("a.jpg", JpegBytes(8, 8, 3, testing::Solid(8, 8, {255, 255, 255})));
  CloudPicture picture;
  EXPECT_FALSE(picture.Read(colourPath, opacityPath, boxes));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(picture.Rgba().empty());
  EXPECT_FALSE(picture.Opaque().has_value());
}

TEST_F(CloudPictureFiles, EachUnreadablePictureShowsItsBoxInOrder) {
  const std::string good = Write("good.jpg", JpegBytes(8, 8, 3, testing::Solid(8, 8, {9, 9, 9})));
  const std::string missingColour = folder.File("no-colour.jpg");
  const std::string missingOpacity = folder.File("no-opacity.jpg");
  struct Case {
    std::string colour, opacity;
    std::vector<std::string> captions;
  };
  const Case cases[] = {
      {missingColour, good, {missingColour}},
      {good, missingOpacity, {missingOpacity}},
      // The opacity picture is still read after the colour one failed.
      {missingColour, missingOpacity, {missingColour, missingOpacity}},
  };
  for (const Case& c : cases) {
    platform::RecordingMessageBoxes shown;
    CloudPicture picture;
    EXPECT_FALSE(picture.Read(c.colour, c.opacity, shown));
    ASSERT_EQ(shown.shown.size(), c.captions.size());
    for (std::size_t i = 0; i < c.captions.size(); ++i) {
      EXPECT_EQ(shown.shown[i].caption, c.captions[i]);
      EXPECT_EQ(shown.shown[i].text, "Unable to load JPG File!");
    }
  }
}

}  // namespace
}  // namespace aerolume::render
