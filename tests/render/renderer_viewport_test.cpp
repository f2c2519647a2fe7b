// ResizeViewport's rectangles and projection aspect, read back from GL, and a window that shows
// the sky once per area (one per monitor).
#include <GL/gl.h>

#include <string>
#include <vector>

#include "tests/render/renderer_test_support.h"

namespace aerolume::render::testing {
namespace {

struct ViewportCase {
  const char* name;
  std::int32_t keepAspect;
  std::int32_t width, height;
  GLint expected[4];
  double aspect;
};

class RendererViewportTest : public RendererGlTest,
                             public ::testing::WithParamInterface<ViewportCase> {};

TEST_P(RendererViewportTest, RectangleAndAspect) {
  const ViewportCase& c = GetParam();
  data.AddSky({"sky", {10, 20, 30}, std::nullopt});
  data.WriteScenarioList({{"sky", 1}});
  Start();
  options.KeepAspect_1_6 = c.keepAspect;
  renderer->ResizeViewport(c.width, c.height);

  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(viewport[i], c.expected[i]) << "component " << i;
  // gluPerspective puts f / aspect at [0] and f at [5].
  GLfloat projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  EXPECT_NEAR(projection[5] / projection[0], c.aspect, 1e-4);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererViewportTest,
    ::testing::Values(
        ViewportCase{"Kept1600x1200", 1, 1600, 1200, {0, 100, 1600, 1000}, 1.6},
        ViewportCase{"Kept1920x1080", 1, 1920, 1080, {0, -60, 1920, 1200}, 1.6},
        ViewportCase{"Kept1001Truncates", 1, 1001, 700, {0, 37, 1001, 625}, 1001.0 / 625.0},
        ViewportCase{"Free1024x768", 0, 1024, 768, {0, 0, 1024, 768}, 1024.0 / 768.0},
        ViewportCase{"Free1920x1080", 0, 1920, 1080, {0, 0, 1920, 1080}, 1920.0 / 1080.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The finished picture of one rectangle of the back buffer, rows from the bottom, RGB.
std::vector<unsigned char> ReadBackRect(int x, int y, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

class RendererAreasTest : public RendererGlTest {
 protected:
  // A sky whose sun is a white square (its file is missing) over a plain background; the clouds
  // are invisible, so every frame shows the same picture.
  void StartSunlessSky() {
    data.AddSky({"sunless", {40, 80, 160}, std::string("sun.tga")});
    data.WriteScenarioList({{"sunless", 1}});
    Start();
  }
  // One frame; the picture of each rectangle (x, y, width, height; y from the bottom).
  std::vector<std::vector<unsigned char>> Frame(const std::vector<std::vector<int>>& rects) {
    std::vector<std::vector<unsigned char>> pictures;
    renderer->SetPresentHook([&] {
      for (const auto& r : rects) pictures.push_back(ReadBackRect(r[0], r[1], r[2], r[3]));
    });
    renderer->RenderFrame();
    renderer->SetPresentHook(nullptr);
    return pictures;
  }
};

TEST_F(RendererAreasTest, SideBySideAreasEachShowTheSkyOfASingleViewportOfTheirSize) {
  StartSunlessSky();
  renderer->ResizeViewport(kWidth / 2, kHeight);  // one viewport in the left half
  const auto single = Frame({{0, 0, kWidth / 2, kHeight}});

  renderer->ResizeViewports(kWidth, kHeight,
                            {{0, 0, kWidth / 2, kHeight}, {kWidth / 2, 0, kWidth / 2, kHeight}});
  const auto halves = Frame({{0, 0, kWidth / 2, kHeight}, {kWidth / 2, 0, kWidth / 2, kHeight}});
  EXPECT_TRUE(halves[0] == single[0]) << "the left area is drawn as a viewport of its own";
  EXPECT_TRUE(halves[1] == single[0]) << "the right area shows the same picture";

  // Not one picture stretched over both: a sun on each half, and none on the seam.
  const PixelPos sun = ProjectToWindow(0, 50, -99, kWidth / 2, kHeight);
  Rgb leftSun, rightSun, seam;
  renderer->SetPresentHook([&] {
    leftSun = ReadBackPixel(sun.x, sun.y);
    rightSun = ReadBackPixel(kWidth / 2 + sun.x, sun.y);
    seam = ReadBackPixel(kWidth / 2, sun.y);
  });
  renderer->RenderFrame();
  EXPECT_TRUE(Near(leftSun, {255, 255, 255})) << Describe(leftSun);
  EXPECT_TRUE(Near(rightSun, {255, 255, 255})) << Describe(rightSun);
  EXPECT_TRUE(Near(seam, {40, 80, 160})) << Describe(seam);
}

TEST_F(RendererAreasTest, StackedAreasKeepingTheAspectAreCutEachToItsOwn) {
  options.KeepAspect_1_6 = 1;
  StartSunlessSky();
  // Two 320 x 40 areas, one above the other at the bottom of the window. Each picture is 200 high
  // (320 / 1.6), centred on its area: the lower one's sun reaches up into the upper area.
  renderer->ResizeViewports(kWidth, kHeight, {{0, 120, kWidth, 40}, {0, 160, kWidth, 40}});
  const int sun = ProjectToWindow(0, 50, -99, kWidth, kHeight).y;  // in a 200-high picture
  const int lowerOffset = -80, upperOffset = 40 - 80;              // the pictures' bottoms
  ASSERT_GE(sun + lowerOffset + 6, 40) << "the probe must lie in the upper area";
  Rgb spilled, lowerSun, upperSun, noArea;
  renderer->SetPresentHook([&] {
    spilled = ReadBackPixel(kWidth / 2, sun + lowerOffset + 6);
    lowerSun = ReadBackPixel(kWidth / 2, sun + lowerOffset - 6);
    upperSun = ReadBackPixel(kWidth / 2, sun + upperOffset - 6);
    noArea = ReadBackPixel(kWidth / 2, 150);
  });
  renderer->RenderFrame();
  EXPECT_TRUE(Near(spilled, {40, 80, 160}))
      << "the lower sun stays out of the upper area: " << Describe(spilled);
  EXPECT_TRUE(Near(lowerSun, {255, 255, 255})) << Describe(lowerSun);
  EXPECT_TRUE(Near(upperSun, {255, 255, 255})) << Describe(upperSun);
  EXPECT_TRUE(Near(noArea, {0, 0, 0})) << "no monitor shows this part: " << Describe(noArea);
  GLboolean cutting = GL_TRUE;
  glGetBooleanv(GL_SCISSOR_TEST, &cutting);
  EXPECT_EQ(cutting, GL_FALSE) << "cutting ends with the frame";
}

TEST_F(RendererAreasTest, OneAreaFillingTheWindowIsTheSingleViewport) {
  StartSunlessSky();
  const auto single = Frame({{0, 0, kWidth, kHeight}});
  renderer->ResizeViewports(kWidth, kHeight, {{0, 0, kWidth, kHeight}});
  const auto filled = Frame({{0, 0, kWidth, kHeight}});
  renderer->ResizeViewports(kWidth, kHeight, {});
  const auto none = Frame({{0, 0, kWidth, kHeight}});
  EXPECT_TRUE(filled[0] == single[0]);
  EXPECT_TRUE(none[0] == single[0]);
}

}  // namespace
}  // namespace aerolume::render::testing
