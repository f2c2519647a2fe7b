// The clouds drawn only where their picture can show, against the clouds drawn whole, on the
// shipped skies: a few hundred frames from a fixed seed, with the clouds crossing their whole
// depth range, must give the same picture. The quads keep their own vertices and only lose
// fragments that are fully transparent, so the pictures are compared pixel for pixel (stricter
// than the one level on 0.1% of the pixels that rounding at smaller quads' edges would need).
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/cloud_motion.h"
#include "render/sky_scene.h"
#include "settings/scenario_list.h"
#include "tests/render/renderer_test_support.h"

namespace aerolume::render::testing {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr unsigned kSeed = 20240611;

using Picture = std::vector<unsigned char>;

Picture ReadBackBuffer() {
  Picture pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

struct Difference {
  int pixels = 0;       // pixels with any channel different
  int largestStep = 0;  // the largest difference of one channel
};

Difference Compare(const Picture& a, const Picture& b) {
  Difference d;
  for (std::size_t i = 0; i < a.size(); i += 3) {
    int step = 0;
    for (std::size_t c = 0; c < 3; ++c) step = std::max(step, std::abs(a[i + c] - b[i + c]));
    if (step > 0) ++d.pixels;
    d.largestStep = std::max(d.largestStep, step);
  }
  return d;
}

// A renderer over the build's data folder, drawing into a 640 x 360 window.
class RendererCloudFillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Ok()) << "no GL window on $DISPLAY";
    options.changeSkyDuring = 0;
    options.zSpeed = 100;  // half a unit a frame: every cloud crosses its range and wraps
    options.xSpeed = 75;
    renderer.SetAccumAvailable(SetupPixelFormat(window.Dc(), window.Choice(), boxes));
    renderer.InitRenderer();
    renderer.ResizeViewport(kWidth, kHeight);
    ASSERT_NE(renderer.Scenarios(), nullptr);
    ASSERT_GE(renderer.Scenarios()->SkyCount(), 5);
  }

  // The sky at path from the same random draws every time.
  SkyScene& ShowSky(const std::string& path) {
    renderer.Random().Seed(kSeed);
    respawnCount = 0;
    renderer.ReplaceScene(path);
    return *renderer.CurrentScene();
  }

  GlTestWindow window{kWidth, kHeight};
  settings::SaverOptions options;
  platform::RecordingMessageBoxes boxes;
  Renderer renderer{settings::SettingsFolders{AEROLUME_SHIPPED_DATA_FOLDER}, options, boxes, window,
                    kSeed};
};

TEST_F(RendererCloudFillTest, EveryShippedSkyLooksTheSameWithTheCloudsDrawnWhereTheyCanShow) {
  constexpr int kFrames = 300;
  for (std::int32_t sky = 0; sky < renderer.Scenarios()->SkyCount(); ++sky) {
    const std::string path = renderer.Scenarios()->SkyPath(sky);
    SCOPED_TRACE(path);
    SkyScene& scene = ShowSky(path);
    ASSERT_NE(scene.CloudTexture(), nullptr);
    ASSERT_FALSE(scene.CloudTexture()->VisibleShape().Bounds().Whole()) << "nothing to leave out";

    // Each frame as the renderer draws it, then the same animation step drawn the old way.
    Picture part, whole;
    renderer.SetPresentHook([&] {
      part = ReadBackBuffer();
      glClear(GL_COLOR_BUFFER_BIT);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      gluLookAt(0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
      scene.Draw(CloudFill::WholeQuads);
      whole = ReadBackBuffer();
    });
    int framesDiffering = 0, worstPixels = 0, worstStep = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      renderer.RenderFrame();
      const Difference d = Compare(part, whole);
      EXPECT_EQ(d.pixels, 0) << "frame " << frame << ": largest difference " << d.largestStep;
      if (d.pixels > 0) ++framesDiffering;
      worstPixels = std::max(worstPixels, d.pixels);
      worstStep = std::max(worstStep, d.largestStep);
    }
    renderer.SetPresentHook(nullptr);
    std::printf("%s: %d of %d frames differ; at most %d pixels, by at most %d level(s)\n",
                path.c_str(), framesDiffering, kFrames, worstPixels, worstStep);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

// Two monitors side by side, the 1.6 : 1 picture reaching 40 pixels beyond the top and bottom of
// the left one, and the fade-in on top:
// each monitor's cut and the fade must hold with the clouds cut to their parts, frame for frame
// as the renderer draws them either way.
TEST_F(RendererCloudFillTest, MonitorAreasAndFadeLookTheSameEitherWay) {
  constexpr int kFrames = 12;
  options.KeepAspect_1_6 = 1;
  options.changeSkyDuring = 1;
  const std::string path = renderer.Scenarios()->SkyPath(2);
  std::vector<Picture> frames[2];
  const CloudFill fills[] = {CloudFill::WholeQuads, CloudFill::VisiblePart};
  for (int pass = 0; pass < 2; ++pass) {
    // A renderer of its own for each pass, so that both count their frames from 0.
    Renderer fresh(settings::SettingsFolders{AEROLUME_SHIPPED_DATA_FOLDER}, options, boxes, window,
                   kSeed);
    fresh.SetAccumAvailable(SetupPixelFormat(window.Dc(), window.Choice(), boxes));
    fresh.InitRenderer();
    fresh.ResizeViewports(kWidth, kHeight,
                          {{0, 100, kWidth / 2, 120}, {kWidth / 2, 0, kWidth / 2, kHeight}});
    fresh.SetCloudFill(fills[pass]);
    fresh.Random().Seed(kSeed);
    respawnCount = 0;
    fresh.ReplaceScene(path);
    fresh.SetPresentHook([&] { frames[pass].push_back(ReadBackBuffer()); });
    for (int frame = 0; frame < kFrames; ++frame) fresh.RenderFrame();
  }
  ASSERT_EQ(frames[0].size(), frames[1].size());
  for (std::size_t frame = 0; frame < frames[0].size(); ++frame) {
    EXPECT_EQ(Compare(frames[0][frame], frames[1][frame]).pixels, 0) << "frame " << frame;
  }
  // The last frame shows the sky through the fade, and nothing above the left monitor's area.
  const Picture& last = frames[1].back();
  EXPECT_GT(*std::max_element(last.begin(), last.end()), 20);
  const std::size_t aboveLeftArea = (static_cast<std::size_t>(kHeight - 20) * kWidth + 10) * 3;
  EXPECT_EQ(last[aboveLeftArea] + last[aboveLeftArea + 1] + last[aboveLeftArea + 2], 0);
}

// A sky's first frame lies under the fully opaque fade: black where the fade quad lies, which is
// the whole picture unless the viewport is far wider than 2.3 : 1; then the sky still shows at the
// sides. The renderer leaves the sky out where the fade covers all of it; either way the frame
// must be the one that drawing the sky and then the fade gives.
TEST_F(RendererCloudFillTest, FrameUnderTheFullFadeIsTheSameWhereverTheFadeReaches) {
  options.changeSkyDuring = 1;
  const struct {
    const char* name;
    int height;  // of a viewport kWidth wide
    bool allBlack;
  } screens[] = {{"16:9", kHeight, true}, {"4:1", kWidth / 4, false}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.name);
    Renderer fresh(settings::SettingsFolders{AEROLUME_SHIPPED_DATA_FOLDER}, options, boxes, window,
                   kSeed);
    fresh.SetAccumAvailable(SetupPixelFormat(window.Dc(), window.Choice(), boxes));
    fresh.InitRenderer();
    fresh.ResizeViewport(kWidth, screen.height);
    fresh.Random().Seed(kSeed);
    respawnCount = 0;
    fresh.ReplaceScene(renderer.Scenarios()->SkyPath(0));
    ASSERT_EQ(fresh.SkyFrame(), 0);
    Picture drawn, reference;
    fresh.SetPresentHook([&] {
      drawn = ReadBackBuffer();
      glClear(GL_COLOR_BUFFER_BIT);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      gluLookAt(0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
      fresh.CurrentScene()->Draw(CloudFill::WholeQuads);
      fresh.CurrentScene()->StepFade(0);
      reference = ReadBackBuffer();
    });
    fresh.RenderFrame();
    fresh.SetPresentHook(nullptr);
    EXPECT_EQ(Compare(drawn, reference).pixels, 0);
    const bool black =
        std::all_of(reference.begin(), reference.end(), [](unsigned char c) { return c == 0; });
    EXPECT_EQ(black, screen.allBlack);
  }
}

}  // namespace
}  // namespace aerolume::render::testing
