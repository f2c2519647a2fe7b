// A cloud quad cut to the pixels where its picture can show, against the whole quad, on real Mesa
// GL: magnified so that one texel covers 8 x 8 pixels, every pixel must come out the same, also
// where GL_REPEAT carries a texel at one edge over to the other; and a shape one texel too small
// on any side must show. The opaque blocks fill whole
// 8 x 8 blocks of the JPEG's transform, so that they keep their hard edges through compression.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/fakes/recording_message_boxes.h"
#include "render/cloud_shape.h"
#include "render/sprite_quad.h"
#include "render/texture.h"
#include "tests/render/offscreen_gl_context.h"
#include "tests/render/picture_fixtures.h"

namespace aerolume::render {
namespace {

using testing::Bytes;

constexpr int kTexels = 32;
constexpr int kScale = 8;  // pixels per texel
constexpr int kSize = kTexels * kScale;

class CloudPartGl : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(context.Ready()) << "no GLX context"; }

  // A 32 x 32 cloud picture, colour a gradient, opacity white on the texels of the block
  // (columns left..right, rows bottom..top counted from the bottom) and black elsewhere.
  void LoadCloud(int left, int bottom, int right, int top) {
    Bytes colour, opacity;
    for (int row = 0; row < kTexels; ++row) {
      const int y = kTexels - 1 - row;  // the files hold the top row first
      for (int x = 0; x < kTexels; ++x) {
        colour.insert(colour.end(),
                      {static_cast<unsigned char>(x * 8), static_cast<unsigned char>(y * 8), 200});
        const unsigned char level = x >= left && x <= right && y >= bottom && y <= top ? 255 : 0;
        opacity.insert(opacity.end(), {level, level, level});
      }
    }
    testing::WriteFile(folder.File("c.jpg"), testing::JpegBytes(kTexels, kTexels, 3, colour));
    testing::WriteFile(folder.File("a.jpg"), testing::JpegBytes(kTexels, kTexels, 3, opacity));
    texture.LoadJpegWithAlpha(folder.File("c.jpg"), folder.File("a.jpg"), boxes);
    ASSERT_NE(texture.name, 0u);
    quad.Set(&texture, 0, 0, 0, kTexels, kTexels);
    quad.a = 0.8f;
  }

  // The quad over a grey background, drawn as the renderer draws clouds (cut to shape when one is
  // given); the pixels read back.
  std::vector<unsigned char> Draw(const std::optional<CloudShape>& shape) {
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kTexels / 2.0, kTexels / 2.0, -kTexels / 2.0, kTexels / 2.0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.3f, 0.4f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (shape) {
      quad.DrawCut(*shape);
    } else {
      quad.Draw();
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  int DifferingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++differing;
    }
    return differing;
  }

  testing::OffscreenGlContext context{kSize, kSize};
  testing::TempFolder folder;
  platform::RecordingMessageBoxes boxes;
  Texture texture;
  SpriteQuad quad;
};

struct Block {
  const char* name;
  int left, bottom, right, top;
};

class CloudPartBlocks : public CloudPartGl, public ::testing::WithParamInterface<Block> {};

TEST_P(CloudPartBlocks, CutGivesTheSamePixelsAsTheWholeQuad) {
  const Block& b = GetParam();
  LoadCloud(b.left, b.bottom, b.right, b.top);
  const CloudShape& shape = texture.VisibleShape();
  ASSERT_TRUE(shape.Known());
  // The blocks fill whole transform blocks: the shape found is the block itself.
  const TexCoordRect bounds = shape.Bounds();
  const TexCoordRect block =
      SampledPart(TexelBox{b.left, b.bottom, b.right, b.top}, kTexels, kTexels);
  EXPECT_EQ(std::tie(bounds.s0, bounds.t0, bounds.s1, bounds.t1),
            std::tie(block.s0, block.t0, block.s1, block.t1));
  EXPECT_EQ(DifferingPixels(Draw(std::nullopt), Draw(shape)), 0);
}

// The comparison above sees a shape that is too small: one texel less on a side changes pixels
// (on each side where that moves the bounds: a block at an edge reaches across the whole picture
// through GL_REPEAT, whatever its other side).
TEST_P(CloudPartBlocks, ShapeOneTexelTooSmallChangesPixels) {
  const Block& b = GetParam();
  LoadCloud(b.left, b.bottom, b.right, b.top);
  const auto whole = Draw(std::nullopt);
  struct Cut {
    const char* side;
    int left, bottom, right, top;
  };
  const Cut cuts[] = {{"left", b.left + 1, b.bottom, b.right, b.top},
                      {"bottom", b.left, b.bottom + 1, b.right, b.top},
                      {"right", b.left, b.bottom, b.right - 1, b.top},
                      {"top", b.left, b.bottom, b.right, b.top - 1}};
  const TexCoordRect bounds = texture.VisibleShape().Bounds();
  int sidesTried = 0;
  for (const Cut& cut : cuts) {
    const TexCoordRect cutBounds =
        SampledPart(TexelBox{cut.left, cut.bottom, cut.right, cut.top}, kTexels, kTexels);
    if (std::tie(cutBounds.s0, cutBounds.t0, cutBounds.s1, cutBounds.t1) ==
        std::tie(bounds.s0, bounds.t0, bounds.s1, bounds.t1)) {
      continue;
    }
    ++sidesTried;
    std::vector<RowSpan> rows(kTexels);
    for (int y = cut.bottom; y <= cut.top; ++y)
      rows[static_cast<std::size_t>(y)] = {cut.left, cut.right};
    EXPECT_GT(DifferingPixels(whole, Draw(CloudShape(kTexels, kTexels, rows))), 0) << cut.side;
  }
  EXPECT_GE(sidesTried, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloudPartBlocks,
    ::testing::Values(Block{"Middle", 8, 8, 15, 15}, Block{"Wide", 8, 16, 23, 23},
                      // A block at an edge is sampled again at the opposite edge.
                      Block{"RightEdge", 24, 8, 31, 15}, Block{"LeftEdge", 0, 16, 7, 23},
                      Block{"TopEdge", 16, 24, 23, 31}, Block{"BottomEdge", 8, 0, 15, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudPartGl, PictureWithoutOpacityHasNothingToDraw) {
  LoadCloud(1, 1, 0, 0);  // an empty block: the opacity picture is black
  EXPECT_TRUE(texture.VisibleShape().Empty());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const auto drawn = Draw(texture.VisibleShape());
  EXPECT_EQ(DifferingPixels(drawn, Draw(std::nullopt)), 0);
}

}  // namespace
}  // namespace aerolume::render
