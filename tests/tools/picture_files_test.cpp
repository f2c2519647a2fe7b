// The picture encoders on small pictures whose every pixel is known.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/skygen_test_support.h"
#include "tools/skygen/picture_files.h"

namespace aerolume::skygen {
namespace {

// A picture with long runs, single odd pixels, and runs that would go on across a row break
// (the whole lower half is one colour).
RgbaPicture MixedPicture(int width, int height) {
  RgbaPicture picture{ColourPicture(width, height), GreyPicture(width, height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool odd = (x * 7 + y * 3) % 11 == 0 || (y == 2 && x > width / 2);
      picture.colour.At(x, y) =
          odd ? Colour{x / float(width), y / float(height), 0.5f} : Colour{0.2f, 0.4f, 0.6f};
      picture.alpha.At(x, y) = odd ? 1.0f : (y < height / 2 ? 0.0f : 0.5f);
    }
  }
  return picture;
}

// Every pixel comes back, and every packet ends within its row (TGA 2.0; picture libraries refuse
// packets that run on).
TEST(RunLengthTgaTest, DecodesBackToEveryPixelInPlaceWithRowBoundPackets) {
  for (const auto& [width, height] : {std::pair{1, 1}, {300, 7}, {129, 3}, {5, 200}, {1, 9}}) {
    const RgbaPicture picture = MixedPicture(width, height);
    std::string problem;
    const auto decoded = testing::DecodeRunLengthTga(EncodeRunLengthTga(picture), problem);
    ASSERT_TRUE(decoded) << width << "x" << height << ": " << problem;
    ASSERT_EQ(decoded->width, width);
    ASSERT_EQ(decoded->height, height);
    EXPECT_EQ(decoded->packetsAcrossRows, 0u) << width << "x" << height;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Colour c = picture.colour.At(x, y);
        const unsigned char* p = decoded->At(x, y);
        ASSERT_NEAR(p[0], c.r * 255, 0.51) << x << "," << y;
        ASSERT_NEAR(p[1], c.g * 255, 0.51);
        ASSERT_NEAR(p[2], c.b * 255, 0.51);
        ASSERT_NEAR(p[3], picture.alpha.At(x, y) * 255, 0.51);
      }
    }
  }
}

// The check above can fail: a file with one run over both rows of a 2 x 2 picture.
TEST(RunLengthTgaTest, TestReaderCountsPacketsThatRunOnIntoTheNextRow) {
  const Bytes file = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 8, 0x83, 1, 2, 3, 4};
  std::string problem;
  const auto decoded = testing::DecodeRunLengthTga(file, problem);
  ASSERT_TRUE(decoded) << problem;
  EXPECT_EQ(decoded->packetsAcrossRows, 1u);
}

TEST(RunLengthTgaTest, RefusesPicturesTheFormatCannotHold) {
  EXPECT_TRUE(EncodeRunLengthTga({ColourPicture(65536, 1), GreyPicture(65536, 1)}).empty());
  EXPECT_TRUE(EncodeRunLengthTga({ColourPicture(0, 0), GreyPicture(0, 0)}).empty());
}

TEST(GreyJpegTest, ZeroStaysZeroAndLevelsSurvive) {
  GreyPicture picture(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      picture.At(x, y) = (x >= 16 && x < 48 && y >= 16 && y < 32) ? 0.75f : 0.0f;
  testing::TempFolder folder;
  ASSERT_TRUE(WriteBytes(folder.File("grey.jpg"), EncodeGreyJpeg(picture)));
  const auto decoded = testing::DecodeJpeg(folder.File("grey.jpg"));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->components, 3);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      const unsigned char* p = decoded->At(x, y);
      // Whole 8 x 8 blocks of zero decode exactly.
      if (x < 8 || x >= 56 || y < 8 || y >= 40) {
        ASSERT_EQ(p[0] + p[1] + p[2], 0) << x << "," << y;
      }
    }
  }
  EXPECT_NEAR(decoded->At(32, 24)[1], 191, 4);
}

TEST(WriteBytesTest, ReportsAFolderItCannotWriteInto) {
  testing::TempFolder folder;
  EXPECT_FALSE(WriteBytes(folder.File("missing/file.jpg"), {1, 2, 3}));
  EXPECT_TRUE(WriteBytes(folder.File("file.jpg"), {1, 2, 3}));
  EXPECT_EQ(testing::ReadBytes(folder.File("file.jpg")), (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace aerolume::skygen
