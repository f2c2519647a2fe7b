// The texture makers against real Mesa GL: what each one uploads, how it is filtered, and that a
// failed picture leaves no texture.
#include "render/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <tuple>

#include "platform/fakes/recording_message_boxes.h"
#include "render/picture_limits.h"
#include "render/sprite_quad.h"
#include "tests/render/offscreen_gl_context.h"
#include "tests/render/picture_fixtures.h"

namespace aerolume::render {
namespace {

using testing::Bytes;
using testing::JpegBytes;
using testing::Solid;

// One mipmap level as read back from GL. Width and height stay 0 when GL reports no such level,
// and the tests use that to mean the level was never made.
struct Level {
  int width = 0, height = 0;
  Bytes rgba;  // rows bottom first
};

// The given mipmap level of texture name as GL holds it.
Level ReadLevel(unsigned int name, int level) {
  Level result;
  // Binding is a side effect that later GL calls in the test inherit. Each helper binds its own
  // name, so the order of calls does not matter.
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &result.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &result.height);
  // GL reports 0 width and height for a level that was never specified, so nothing is read and
  // rgba stays empty.
  if (result.width > 0 && result.height > 0) {
    result.rgba.resize(static_cast<std::size_t>(result.width) * result.height * 4);
    // Alignment 1 makes the packed layout exactly width × 4 bytes per row whatever pack state is
    // current, which matches the size allocated above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, result.rgba.data());
  }
  return result;
}

// Returns the minification and magnification filters, in that order, so a test can compare them to
// a pair in one expectation.
std::pair<int, int> Filters(unsigned int name) {
  int minFilter = 0, magFilter = 0;
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
  return {minFilter, magFilter};
}

// Subtracting 1 from n clears its lowest set bit, so the AND is zero only when that bit was the
// only one. For example, 8 & 7 = 0 but 12 & 11 = 8. The n > 0 check keeps 0 out.
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

class TextureGl : public ::testing::Test {
 protected:
  // A fatal failure in SetUp stops the test body from running, so no test touches GL without a
  // context.
  void SetUp() override { ASSERT_TRUE(context.Ready()) << "no GLX pbuffer context"; }
  // Writes bytes to a file in the test's temporary folder and returns that file's path, ready to
  // hand to a loader.
  std::string Write(const std::string& name, const Bytes& bytes) {
    testing::WriteFile(folder.File(name), bytes);
    return folder.File(name);
  }

  testing::OffscreenGlContext context{16, 16};
  testing::TempFolder folder;
  platform::RecordingMessageBoxes boxes;
};

// Other sides go through gluBuild2DMipmaps as they always have: its scaling is part of the picture.
TEST_F(TextureGl, BackgroundIsMipmappedAtPowersOfTwoAndSampledLinearly) {
  // 1000 × 600 has neither side a power of two, which sends the loader down the mipmapped path.
  const std::string path =
      Write("back.jpg", JpegBytes(1000, 600, 3, Solid(1000, 600, {200, 100, 50})));
  Texture texture;
  texture.LoadJpeg(path, boxes);
  ASSERT_NE(texture.name, 0u);
  EXPECT_TRUE(boxes.shown.empty());

  const Level base = ReadLevel(texture.name, 0);
  EXPECT_TRUE(PowerOfTwo(base.width)) << base.width;
  EXPECT_TRUE(PowerOfTwo(base.height)) << base.height;
  const Level next = ReadLevel(texture.name, 1);
  // Each level halves both sides, but no side drops below 1.
  EXPECT_EQ(next.width, std::max(1, base.width / 2));
  EXPECT_EQ(next.height, std::max(1, base.height / 2));
  ASSERT_FALSE(base.rgba.empty());
  // JPEG is lossy, so a solid colour comes back only within a small tolerance.
  EXPECT_NEAR(base.rgba[0], 200, 8);
  EXPECT_NEAR(base.rgba[1], 100, 8);
  EXPECT_NEAR(base.rgba[2], 50, 8);
  // The source has three channels, so the uploaded alpha is fully opaque.
  EXPECT_EQ(base.rgba[3], 255);
  EXPECT_EQ(Filters(texture.name), std::make_pair(GL_LINEAR, GL_LINEAR));
  std::size_t bytes = 0;
  // Walks the levels until GL reports one of width 0, adding 4 bytes per texel. A 4 × 2 base, for
  // example, would sum to 32 + 8 + 4 = 44.
  for (int level = 0; ReadLevel(texture.name, level).width > 0; ++level) {
    const Level l = ReadLevel(texture.name, level);
    bytes += static_cast<std::size_t>(l.width) * l.height * 4;
  }
  EXPECT_EQ(texture.UploadedBytes(), bytes);
}

// Sides that are powers of two are what gluBuild2DMipmaps keeps as level 0 unchanged; as the
// texture is only sampled with GL_LINEAR, that level is all that is made, byte for byte the same.
TEST_F(TextureGl, BackgroundOfPowerOfTwoSidesIsTheLevelMipmapsWouldHaveMade) {
  Bytes pixels;
  // Every pixel differs, so any scaling, filtering or reordering would change the bytes. The casts
  // wrap values modulo 256.
  for (int i = 0; i < 64 * 32; ++i) {
    pixels.insert(pixels.end(),
                  {static_cast<unsigned char>(i * 5), static_cast<unsigned char>(i / 9),
                   static_cast<unsigned char>(i % 64 * 4)});
  }
  const std::string path = Write("back.jpg", JpegBytes(64, 32, 3, pixels));
  Texture texture;
  texture.LoadJpeg(path, boxes);
  ASSERT_NE(texture.name, 0u);
  const Level base = ReadLevel(texture.name, 0);
  // A level 1 would be the first GL_LINEAR never samples.
  EXPECT_EQ(ReadLevel(texture.name, 1).width, 0) << "no level that GL_LINEAR never samples";
  EXPECT_EQ(std::make_pair(texture.Width(), texture.Height()), std::make_pair(64, 32));
  EXPECT_EQ(texture.UploadedBytes(), 64u * 32u * 4u);
  EXPECT_EQ(Filters(texture.name), std::make_pair(GL_LINEAR, GL_LINEAR));

  // The expected bytes come from decoding the same file again, because the lossy JPEG no longer
  // matches the source pixels.
  const auto decoded = ReadJpeg(path, boxes);
  ASSERT_TRUE(decoded.has_value());
  GLuint mipmapped = 0;
  glGenTextures(1, &mipmapped);
  glBindTexture(GL_TEXTURE_2D, mipmapped);
  // Builds a reference texture the mipmapped way with 4 components, so only its level 0 is
  // compared.
  gluBuild2DMipmaps(GL_TEXTURE_2D, 4, 64, 32, GL_RGB, GL_UNSIGNED_BYTE, decoded->pixels.data());
  EXPECT_EQ(base.rgba, ReadLevel(mipmapped, 0).rgba);
  glDeleteTextures(1, &mipmapped);
}

TEST_F(TextureGl, BackgroundBottomRowIsTextureRowZero) {
  // Top row red, bottom row blue.
  const std::string path =
      Write("back.jpg", JpegBytes(2, 2, 3, {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255}));
  Texture texture;
  texture.LoadJpeg(path, boxes);
  const Level base = ReadLevel(texture.name, 0);
  ASSERT_EQ(base.width, 2);
  ASSERT_EQ(base.height, 2);
  // Texture rows start at the bottom. Texel 0 is therefore the bottom-left pixel, and row 1 starts
  // 2 texels × 4 bytes = 8 bytes in.
  EXPECT_LT(base.rgba[0], 40);  // row 0: blue
  EXPECT_GT(base.rgba[2], 215);
  EXPECT_GT(base.rgba[8], 215);  // row 1: red
  EXPECT_LT(base.rgba[10], 40);
}

TEST_F(TextureGl, CloudTakesColourAndGreyLevelOpacityAtItsOwnSize) {
  Bytes opacityPixels;
  for (int i = 0; i < 12 * 8; ++i) {
    // The levels climb by 2 from 0 to 190 across the 96 pixels. The colour is 12 × 8 rather than a
    // power of two, to show no rescaling.
    const auto level = static_cast<unsigned char>(i * 2);
    opacityPixels.insert(opacityPixels.end(), {level, static_cast<unsigned char>(level / 2), 0});
  }
  const std::string colour = Write("c.jpg", JpegBytes(12, 8, 3, Solid(12, 8, {30, 60, 90})));
  const std::string opacity = Write("a.jpg", JpegBytes(12, 8, 3, opacityPixels));
  Texture texture;
  texture.LoadJpegWithAlpha(colour, opacity, boxes);
  ASSERT_NE(texture.name, 0u);
  EXPECT_TRUE(boxes.shown.empty());

  const Level base = ReadLevel(texture.name, 0);
  ASSERT_EQ(base.width, 12);
  ASSERT_EQ(base.height, 8);
  EXPECT_EQ(ReadLevel(texture.name, 1).width, 0);  // no mipmaps
  // The opacity file is decoded again because JPEG does not keep the written ramp exactly.
  const auto decoded = ReadJpeg(opacity, boxes);
  ASSERT_TRUE(decoded.has_value());
  for (std::size_t i = 0; i < std::size_t{12} * 8; ++i) {
    const unsigned char* o = &decoded->pixels[i * 3];
    // Alpha is the integer mean of the decoded opacity channels. A decoded texel of (6, 3, 0), for
    // instance, gives 9 / 3 = 3.
    EXPECT_EQ(base.rgba[i * 4 + 3], (o[0] + o[1] + o[2]) / 3) << "pixel " << i;
    EXPECT_NEAR(base.rgba[i * 4 + 0], 30, 8);
    EXPECT_NEAR(base.rgba[i * 4 + 2], 90, 8);
  }
  EXPECT_EQ(Filters(texture.name), std::make_pair(GL_LINEAR, GL_LINEAR));
  EXPECT_EQ(texture.UploadedBytes(), 12u * 8u * 4u);
  // The opacity ramp is 0 only in its first texel: every sample can show.
  EXPECT_TRUE(texture.VisibleShape().Bounds().Whole());
}

// A mismatch in size is refused silently: no texture and no message box.
TEST_F(TextureGl, CloudPicturesOfDifferentSizesGiveNoTextureAndNoBox) {
  const std::string colour = Write("c.jpg", JpegBytes(16, 8, 3, Solid(16, 8, {1, 2, 3})));
  const std::string opacity = Write("a.jpg", JpegBytes(8, 8, 3, Solid(8, 8, {255, 255, 255})));
  Texture texture;
  texture.LoadJpegWithAlpha(colour, opacity, boxes);
  EXPECT_EQ(texture.name, 0u);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TextureGl, CloudWithMissingOpacityPictureShowsOneBox) {
  const std::string colour = Write("c.jpg", JpegBytes(8, 8, 3, Solid(8, 8, {1, 2, 3})));
  Texture texture;
  texture.LoadJpegWithAlpha(colour, folder.File("missing.jpg"), boxes);
  EXPECT_EQ(texture.name, 0u);
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The box's caption names the opacity file that could not be read.
  EXPECT_EQ(boxes.shown[0].caption, folder.File("missing.jpg"));
}

// A fresh context unpacks rows on 4-byte boundaries; a 3-pixel RGB row is 9 bytes.
TEST_F(TextureGl, SunOfOddWidthIsUploadedPixelForPixel) {
  // The file holds B, G, R, while GL should get R, G, B plus alpha 255. The expected bytes swap
  // the first and third channels.
  Bytes bgr, rgba;
  for (unsigned char i = 0; i < 9; ++i) {
    bgr.insert(bgr.end(), {static_cast<unsigned char>(i * 3), static_cast<unsigned char>(i * 5),
                           static_cast<unsigned char>(i * 7)});
    rgba.insert(rgba.end(), {static_cast<unsigned char>(i * 7), static_cast<unsigned char>(i * 5),
                             static_cast<unsigned char>(i * 3), 255});
  }
  const std::string path =
      Write("sun.tga", testing::TgaBytes(testing::TgaTypeHeader(2), 3, 3, 24, bgr));
  Texture texture;
  texture.LoadTga(path, boxes);
  ASSERT_NE(texture.name, 0u);
  const Level base = ReadLevel(texture.name, 0);
  EXPECT_EQ(base.width, 3);
  // Exact equality over all three rows shows that no row was read from a padded offset.
  EXPECT_EQ(base.rgba, rgba);
  EXPECT_EQ(ReadLevel(texture.name, 1).width, 0);
  EXPECT_EQ(Filters(texture.name), std::make_pair(GL_LINEAR, GL_LINEAR));
}

TEST_F(TextureGl, SunKeepsItsOwnAlpha) {
  const std::string path =
      Write("sun.tga", testing::TgaBytes(testing::TgaTypeHeader(10), 2, 1, 32,
                                         {0x00, 1, 2, 3, 40, 0x00, 4, 5, 6, 200}));
  Texture texture;
  texture.LoadTga(path, boxes);
  ASSERT_NE(texture.name, 0u);
  // Blue and red trade places, and each pixel's own alpha, 40 and 200, is kept.
  EXPECT_EQ(ReadLevel(texture.name, 0).rgba, (Bytes{3, 2, 1, 40, 6, 5, 4, 200}));
}

TEST_F(TextureGl, FailedPicturesLeaveNameZero) {
  Texture jpeg, tga;
  jpeg.LoadJpeg(folder.File("none.jpg"), boxes);
  tga.LoadTga(folder.File("none.tga"), boxes);
  EXPECT_EQ(jpeg.name, 0u);
  EXPECT_EQ(tga.name, 0u);
  ASSERT_EQ(boxes.shown.size(), 2u);
  // Each failed load shows its own box; the second box belongs to the TGA load.
  EXPECT_EQ(boxes.shown[1].text, "Could not open texture file");
}

// With a context current the limit is the GL's own: a side one pixel longer than the GL takes is
// refused by the reader's usual box, one at the limit is uploaded.
TEST_F(TextureGl, PicturesLongerThanTheGlTakesAreRefused) {
  GLint glSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &glSide);
  ASSERT_GT(glSide, 0);
  // With a context current, the picture limit equals GL_MAX_TEXTURE_SIZE exactly.
  EXPECT_EQ(MaxPictureSide(), static_cast<std::uint32_t>(glSide));

  // Builds a one-row run-length TGA of the given width. Each header 127 + n is a run of n red
  // pixels, with n at most 128. A width of 300, for example, gives headers 255, 255 and 171.
  const auto wideSun = [&](int width) {
    Bytes packets;  // runs of 128 red pixels, then the rest
    for (int left = width; left > 0; left -= 128) {
      packets.insert(packets.end(),
                     {static_cast<unsigned char>(127 + std::min(left, 128)), 0, 0, 255});
    }
    return Write("sun.tga", testing::TgaBytes(testing::TgaTypeHeader(10), width, 1, 24, packets));
  };
  Texture tooWide, atLimit, tooWideBack;
  tooWide.LoadTga(wideSun(glSide + 1), boxes);
  EXPECT_EQ(tooWide.name, 0u);
  atLimit.LoadTga(wideSun(glSide), boxes);
  EXPECT_NE(atLimit.name, 0u);
  tooWideBack.LoadJpeg(
      Write("back.jpg", JpegBytes(glSide + 1, 1, 3, Solid(glSide + 1, 1, {1, 2, 3}))), boxes);
  EXPECT_EQ(tooWideBack.name, 0u);
  // Only the two refusals show boxes; the load at the limit adds none.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, "Could not allocate memory for image");
  EXPECT_EQ(boxes.shown[1].text, "Unable to load JPG File!");
}

TEST_F(TextureGl, ReleaseDeletesTheGlTexture) {
  const std::string path = Write("back.jpg", JpegBytes(4, 4, 3, Solid(4, 4, {1, 2, 3})));
  Texture texture;
  texture.LoadJpeg(path, boxes);
  const unsigned int name = texture.name;
  ASSERT_EQ(glIsTexture(name), GL_TRUE);
  // After Release the name is 0 and GL no longer knows the old one.
  texture.Release();
  EXPECT_EQ(texture.name, 0u);
  EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

// The fade quad draws its colour through the plain white texel instead of with no texture; under
// the renderer's state (lit, flat, blended) that must leave every pixel as it was, at every
// opacity a fade goes through, over a background of many colours.
TEST_F(TextureGl, PlainWhiteShowsAQuadsColourExactlyAsNoTexture) {
  Texture white;
  white.LoadPlainWhite();
  ASSERT_NE(white.name, 0u);
  EXPECT_EQ(std::make_tuple(white.Width(), white.Height(), white.UploadedBytes()),
            std::make_tuple(1, 1, std::size_t{4}));
  EXPECT_EQ(Filters(white.name), std::make_pair(GL_LINEAR, GL_LINEAR));

  Bytes background;
  // A different colour at every pixel, opaque, so any change the quad makes anywhere shows up.
  for (int i = 0; i < 16 * 16; ++i) {
    background.insert(background.end(),
                      {static_cast<unsigned char>(i * 7), static_cast<unsigned char>(255 - i),
                       static_cast<unsigned char>(i * 13 + 5), 255});
  }
  // Draws the background with lighting, texturing and blending off, so it lands unchanged. It then
  // sets the renderer's state, draws the quad with the given texture and colour, and returns the
  // 16 × 16 RGBA pixels read back.
  auto draw = [&](const Texture* texture, float r, float g, float b, float a) {
    glViewport(0, 0, 16, 16);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    // With identity matrices, (-1, -1) is the viewport's bottom-left corner, so the 16 × 16
    // background exactly covers it.
    glRasterPos2f(-1, -1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(16, 16, GL_RGBA, GL_UNSIGNED_BYTE, background.data());
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glShadeModel(GL_FLAT);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SpriteQuad quad;
    quad.Set(texture, 0, 0, 0, 2, 2);
    std::tie(quad.r, quad.g, quad.b, quad.a) = std::make_tuple(r, g, b, a);
    quad.Draw();
    glFinish();
    Bytes pixels(std::size_t{16} * 16 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  };
  // At opacity 0 with no texture, blending must leave the background as drawn, which proves the
  // drawing and readback themselves are exact.
  const Bytes untouched = draw(nullptr, 0, 0, 0, 0);
  EXPECT_EQ(untouched, background) << "the background itself must come through";
  struct Colour {
    float r, g, b, a;
  };
  for (const Colour c :
       {Colour{0, 0, 0, 0}, Colour{0, 0, 0, 0.004f}, Colour{0, 0, 0, 0.01f}, Colour{0, 0, 0, 0.3f},
        Colour{0, 0, 0, 0.5f}, Colour{0, 0, 0, 0.77f}, Colour{0, 0, 0, 0.99f}, Colour{0, 0, 0, 1},
        Colour{1, 1, 1, 0.6f}, Colour{0.25f, 0.6f, 0.9f, 0.45f}}) {
    const Bytes plain = draw(nullptr, c.r, c.g, c.b, c.a);
    EXPECT_EQ(draw(&white, c.r, c.g, c.b, c.a), plain)
        << "colour " << c.r << " " << c.g << " " << c.b << " at opacity " << c.a;
    // From opacity 0.3 up, each colour is expected to change at least one pixel, so a quad that
    // failed to draw cannot pass.
    if (c.a >= 0.3f) {
      EXPECT_NE(plain, background) << "the quad must show at opacity " << c.a;
    }
  }
}

}  // namespace
}  // namespace aerolume::render
