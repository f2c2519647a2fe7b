// The cloud picture: its opacity (the truncated grey level of the opacity picture), read from two
// JPEG files row by row, and the rows of texels that are not fully transparent.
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
  const std::string colourPath =
      Write("c.jpg", JpegBytes(16, 8, 3, testing::Solid(16, 8, {90, 90, 90})));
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

  // The shape found row by row is that of the merged picture (JPEG may blur the block's edge).
  const CloudShape shape = picture.Shape();
  ASSERT_TRUE(shape.Known());
  EXPECT_FALSE(shape.Empty());
  const TexCoordRect bounds = shape.Bounds();
  const TexCoordRect expected = SampledPart(OpaqueTexels(picture.Rgba().data(), 16, 8), 16, 8);
  EXPECT_EQ(std::tie(bounds.s0, bounds.t0, bounds.s1, bounds.t1),
            std::tie(expected.s0, expected.t0, expected.s1, expected.t1));
  EXPECT_LE(bounds.s0, 3 / 16.f);  // the block's columns 4 to 11, and half a texel more
  EXPECT_GE(bounds.s1, 13 / 16.f);
  EXPECT_EQ(bounds.t1, 1.f);  // the top row: GL_REPEAT reaches the bottom with it
}

TEST_F(CloudPictureFiles, FullyTransparentPictureHasNoBox) {
  const std::string colourPath =
      Write("c.jpg", JpegBytes(8, 8, 3, testing::Solid(8, 8, {255, 255, 255})));
  const std::string opacityPath =
      Write("a.jpg", JpegBytes(8, 8, 3, testing::Solid(8, 8, {0, 0, 0})));
  CloudPicture picture;
  ASSERT_TRUE(picture.Read(colourPath, opacityPath, boxes));
  EXPECT_TRUE(picture.Shape().Empty());
}

TEST_F(CloudPictureFiles, DifferentSizesGiveNoPictureAndNoBox) {
  const std::string colourPath =
      Write("c.jpg", JpegBytes(16, 8, 3, testing::Solid(16, 8, {1, 2, 3})));
  const std::string opacityPath =
      Write("a.jpg", JpegBytes(8, 8, 3, testing::Solid(8, 8, {255, 255, 255})));
  CloudPicture picture;
  EXPECT_FALSE(picture.Read(colourPath, opacityPath, boxes));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(picture.Rgba().empty());
  EXPECT_FALSE(picture.Shape().Known());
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
