// Where a cloud picture can show: the texels that are not fully transparent, the texture
// coordinates they reach through GL_LINEAR sampling with GL_REPEAT, and the window pixels of a
// quad that drawing the picture can change, band by band.
#include "render/cloud_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <tuple>
#include <vector>

namespace aerolume::render {
namespace {

using Bytes = std::vector<unsigned char>;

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
// A shape of width x height texels with the given opaque spans, by row from the bottom.
CloudShape ShapeOf(int width, int height, const std::vector<std::pair<int, RowSpan>>& spans) {
  std::vector<RowSpan> rows(static_cast<std::size_t>(height));
  for (const auto& [row, span] : spans) rows[static_cast<std::size_t>(row)] = span;
  return CloudShape(width, height, rows);
}

TEST(CloudShape, KnowsNothingUntilAPictureWasLookedAt) {
  const CloudShape unknown;
  EXPECT_FALSE(unknown.Known());
  EXPECT_FALSE(unknown.Empty());
  EXPECT_TRUE(unknown.Bounds().Whole());
  const std::vector<WindowBox> boxes = unknown.CutBoxes({0, 0, 100, 100}, {10, 20, 30, 40}, 16);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::tie(boxes[0].x0, boxes[0].y0, boxes[0].x1, boxes[0].y1),
            std::make_tuple(10, 20, 30, 40));

  const CloudShape transparent = ShapeOf(8, 8, {});
  EXPECT_TRUE(transparent.Empty());
  EXPECT_TRUE(transparent.Bounds().Empty());
  EXPECT_TRUE(transparent.CutBoxes({0, 0, 100, 100}, {0, 0, 100, 100}, 16).empty());
}

TEST(CloudShape, SampledColumnsFollowTheRowsTheSamplesRead) {
  // 16 x 16 texels; row 3 holds columns 4 to 5, row 15 (the top) columns 10 to 12.
  const CloudShape shape = ShapeOf(16, 16, {{3, {4, 5}}, {15, {10, 12}}});
  struct Case {
    const char* name;
    double t0, t1;
    std::optional<std::pair<double, double>> columns;
  };
  const Case cases[] = {
      // Samples at rows 1.5 to 1.9 read texel rows 1 and 2; one row more is searched: row 3.
      {"next to row 3", 1.5 / 16, 1.9 / 16, std::pair{3 / 16.0, 7 / 16.0}},
      {"rows 4 to 5", 4.6 / 16, 5.4 / 16, std::pair{3 / 16.0, 7 / 16.0}},
      {"both rows", 3.5 / 16, 14.5 / 16, std::pair{3 / 16.0, 14 / 16.0}},
      // The bottom rows read the top row through GL_REPEAT.
      {"bottom wraps to the top", 0.2 / 16, 0.4 / 16, std::pair{9 / 16.0, 14 / 16.0}},
      {"nothing near", 9.6 / 16, 9.6 / 16, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto columns = shape.SampledColumns(c.t0, c.t1);
    ASSERT_EQ(columns.has_value(), c.columns.has_value()) << c.name;
    if (!columns) continue;
    EXPECT_DOUBLE_EQ(columns->first, c.columns->first) << c.name;
    EXPECT_DOUBLE_EQ(columns->second, c.columns->second) << c.name;
  }
}

// Whether a GL_LINEAR sample at (s, t) of the shape's picture, wrapped with GL_REPEAT, reads a
// texel that is not fully transparent.
bool SampleCanShow(const std::vector<RowSpan>& rows, int width, int height, double s, double t) {
  const int i = static_cast<int>(std::floor(s * width - 0.5));
  const int j = static_cast<int>(std::floor(t * height - 0.5));
  for (int dj = 0; dj < 2; ++dj) {
    const RowSpan& row = rows[static_cast<std::size_t>((((j + dj) % height) + height) % height)];
    for (int di = 0; di < 2; ++di) {
      const int column = (((i + di) % width) + width) % width;
      if (column >= row.first && column <= row.last) return true;
    }
  }
  return false;
}

// Random pictures, quads from far smaller to far larger than the picture and partly off the
// window: every pixel of the clip whose sample can show lies in exactly one box, no two boxes
// share a row, and the boxes stay in the clip.
TEST(CloudShape, CutBoxesHoldEveryPixelThatCanChangeAndNoRowTwice) {
  std::mt19937 random(7);
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  int pixelsThatShow = 0, pixelsInBoxes = 0, clipPixels = 0;
  for (int round = 0; round < 300; ++round) {
    const int width = 8 + static_cast<int>(random() % 40),
              height = 8 + static_cast<int>(random() % 40);
    std::vector<RowSpan> rows(static_cast<std::size_t>(height));
    const int blobs = 1 + static_cast<int>(random() % 3);
    for (int b = 0; b < blobs; ++b) {
      const int y0 = static_cast<int>(random() % height),
                y1 = std::min(height - 1, y0 + static_cast<int>(random() % 12));
      for (int y = y0; y <= y1; ++y) {
        const int x0 = static_cast<int>(random() % width),
                  x1 = std::min(width - 1, x0 + static_cast<int>(random() % 10));
        RowSpan& row = rows[static_cast<std::size_t>(y)];
        row = row.Empty() ? RowSpan{x0, x1}
                          : RowSpan{std::min(row.first, x0), std::max(row.last, x1)};
      }
    }
    const CloudShape shape(width, height, rows);
    const double pixelsPerTexel = std::exp(uniform(std::log(0.1), std::log(12.0)));
    QuadOnWindow quad;
    quad.x0 = uniform(-150, 150);
    quad.y0 = uniform(-150, 150);
    quad.x1 = quad.x0 + width * pixelsPerTexel;
    quad.y1 = quad.y0 + height * pixelsPerTexel;
    const WindowBox clip{static_cast<int>(random() % 20), static_cast<int>(random() % 20),
                         100 + static_cast<int>(random() % 60),
                         100 + static_cast<int>(random() % 60)};
    const int bandRows = 1 << (random() % 6);
    const std::vector<WindowBox> boxes = shape.CutBoxes(quad, clip, bandRows);

    for (std::size_t a = 0; a < boxes.size(); ++a) {
      const WindowBox& box = boxes[a];
      ASSERT_FALSE(box.Empty()) << "round " << round;
      ASSERT_TRUE(box.x0 >= clip.x0 && box.y0 >= clip.y0 && box.x1 <= clip.x1 && box.y1 <= clip.y1)
          << "round " << round;
      for (std::size_t b = a + 1; b < boxes.size(); ++b) {
        ASSERT_TRUE(boxes[b].y0 >= box.y1 || boxes[b].y1 <= box.y0)
            << "round " << round << ": rows shared";
      }
    }
    for (int y = clip.y0; y < clip.y1; ++y) {
      for (int x = clip.x0; x < clip.x1; ++x) {
        ++clipPixels;
        const double s = (x + 0.5 - quad.x0) / (quad.x1 - quad.x0),
                     t = (y + 0.5 - quad.y0) / (quad.y1 - quad.y0);
        const bool inBox = std::any_of(boxes.begin(), boxes.end(), [&](const WindowBox& b) {
          return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
        });
        pixelsInBoxes += inBox ? 1 : 0;
        if (s < 0 || s > 1 || t < 0 || t > 1) continue;  // the quad does not cover the pixel
        if (!SampleCanShow(rows, width, height, s, t)) continue;
        ++pixelsThatShow;
        ASSERT_TRUE(inBox) << "round " << round << ": pixel " << x << "," << y << " left out";
      }
    }
  }
  // The cut is worth making: far fewer pixels than the clip, not far more than can show.
  EXPECT_GT(pixelsThatShow, 0);
  EXPECT_LT(pixelsInBoxes, clipPixels / 2);
  std::printf("pixels that can show %d, in the boxes %d, in the clips %d\n", pixelsThatShow,
              pixelsInBoxes, clipPixels);
}

}  // namespace
}  // namespace aerolume::render
