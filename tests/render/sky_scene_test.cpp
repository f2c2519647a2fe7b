// Whole sky scenes built from small fixture skies on disk and drawn with real Mesa GL.
#include "render/sky_scene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>
#include <optional>
#include <set>
#include <tuple>

#include "platform/fakes/recording_message_boxes.h"
#include "settings/random_source.h"
#include "settings/saver_options.h"
#include "tests/render/offscreen_gl_context.h"
#include "tests/render/picture_fixtures.h"

namespace aerolume::render {
namespace {

using testing::Bytes;
using testing::JpegBytes;
using testing::Solid;

// The view in LookAtBackground spans 1000 x 500 world units, which over 200 x 100 pixels makes 5
// units per pixel both ways.
constexpr int kWidth = 200, kHeight = 100;  // pixels; 5 world units each in the view below
const char* const kSky = "skies/test";

// The pixel showing world point (x, y) in the view of LookAtBackground.
std::pair<int, int> PixelOf(float x, float y) {
  // For example, (-400, 200) maps to (100 / 5, 450 / 5) = (20, 90). The cast truncates, so a point
  // inside a pixel maps to that pixel's corner index.
  return {static_cast<int>((x + 500) / 5), static_cast<int>((y + 250) / 5)};
}

class SkySceneGl : public ::testing::Test {
 protected:
  // ASSERT inside SetUp stops the test before any texture is made without a context.
  void SetUp() override {
    ASSERT_TRUE(context.Ready()) << "no GLX pbuffer context";
    dataFolder = folder.Path() + "/data/";
    // With these speeds the cloud test expects vz 0.01 and vx 0, so the clouds move only in depth
    // during the warm-up.
    options.zSpeed = 51;
    options.xSpeed = 50;
    options.changeFrequency = 5;
  }

  // For example, "back.jpg" becomes <dataFolder>skies/test/back.jpg, the folder that Build passes
  // to the scene through kSky and dataFolder.
  std::string SkyFile(const std::string& name) const { return dataFolder + kSky + "/" + name; }

  void WriteScene(const std::string& xml) { testing::WriteFile(SkyFile("scene.xml"), xml); }

  // Background: top half red, bottom half blue.
  void WriteBack() {
    // The red rows come first in the buffer. The upright test expects them at the top of the drawn
    // quad, so the loader must not flip rows.
    Bytes pixels = Solid(16, 4, {255, 0, 0});
    const Bytes bottom = Solid(16, 4, {0, 0, 255});
    pixels.insert(pixels.end(), bottom.begin(), bottom.end());
    testing::WriteFile(SkyFile("back.jpg"), JpegBytes(16, 8, 3, pixels));
  }

  // Sun: opaque yellow, 32 bits.
  void WriteSun() {
    // TGA stores pixels as B, G, R, A, so {0, 255, 255, 255} is opaque yellow, and the tests
    // expect exactly that colour.
    testing::WriteFile(SkyFile("sun.tga"), testing::TgaBytes(testing::TgaTypeHeader(2), 4, 4, 32,
                                                             Solid(4, 4, {0, 255, 255, 255})));
  }

  void WriteCloud(const std::string& name, const Bytes& rgb) {
    testing::WriteFile(SkyFile(name), JpegBytes(8, 8, 3, Solid(8, 8, rgb)));
  }

  // The white opacity picture makes the cloud fully opaque; the texture read-back in
  // LastCloudEntryWins shows alpha 255 from it.
  void WriteFullSky() {
    WriteBack();
    WriteSun();
    WriteCloud("cloud.jpg", {0, 255, 0});
    WriteCloud("cloudalpha.jpg", {255, 255, 255});
    WriteScene(R"(<Scene><Back file="back.jpg"/><Sun file="sun.tga"/>
                  <Clouds><Cloud file="cloud.jpg" alpha="cloudalpha.jpg"/></Clouds></Scene>)");
  }

  // Every build shares the fixture's one generator, so a second build draws different values
  // unless the test seeds it again first.
  std::unique_ptr<SkyScene> Build() {
    return std::make_unique<SkyScene>(kSky, SceneContext{dataFolder, options, boxes, random});
  }

  // An orthographic view of the whole background, cleared to black, texturing on.
  void LookAtBackground() {
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-500, 500, -250, 250, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  std::array<int, 4> PixelAtWorld(float x, float y) const {
    const auto [px, py] = PixelOf(x, y);
    return context.PixelAt(px, py);
  }

  // Declared first, so the context exists before the folder and the rest are set up.
  testing::OffscreenGlContext context{kWidth, kHeight};
  testing::TempFolder folder;
  std::string dataFolder;
  settings::SaverOptions options;
  platform::RecordingMessageBoxes boxes;
  settings::RandomSource random{1};
};

// Each colour channel of pixel within tolerance of (r, g, b); reported at the caller's line.
#define EXPECT_COLOUR(pixel, r, g, b, tolerance)                                               \
  do {                                                                                         \
    const std::array<int, 4> actual = (pixel);                                                 \
    EXPECT_TRUE(std::abs(actual[0] - (r)) <= (tolerance) &&                                    \
                std::abs(actual[1] - (g)) <= (tolerance) &&                                    \
                std::abs(actual[2] - (b)) <= (tolerance))                                      \
        << "pixel (" << actual[0] << ", " << actual[1] << ", " << actual[2] << "), expected (" \
        << (r) << ", " << (g) << ", " << (b) << ")";                                           \
  } while (false)

// The back quad, 1000 x 500 at the centre, fills the view of LookAtBackground exactly. The sun
// sits one unit in front of it, and the fade is a black quad with a 1 x 1 texture near the viewer.
TEST_F(SkySceneGl, FullSkyHasItsTexturesAndLayout) {
  WriteFullSky();
  const auto scene = Build();
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_TRUE(scene->HasQuads());
  ASSERT_NE(scene->BackTexture(), nullptr);
  ASSERT_NE(scene->SunTexture(), nullptr);
  ASSERT_NE(scene->CloudTexture(), nullptr);
  EXPECT_NE(scene->BackTexture()->name, 0u);
  EXPECT_NE(scene->SunTexture()->name, 0u);
  EXPECT_NE(scene->CloudTexture()->name, 0u);

  const SpriteQuad& back = *scene->BackQuad();
  EXPECT_EQ(std::make_tuple(back.x, back.y, back.z, back.width, back.height),
            std::make_tuple(0.f, 0.f, -100.f, 1000.f, 500.f));
  EXPECT_EQ(std::make_tuple(back.r, back.g, back.b, back.a), std::make_tuple(1.f, 1.f, 1.f, 1.f));
  EXPECT_EQ(back.texture, scene->BackTexture());
  const SpriteQuad& sun = *scene->SunQuad();
  EXPECT_EQ(std::make_tuple(sun.x, sun.y, sun.z, sun.width, sun.height),
            std::make_tuple(0.f, 50.f, -99.f, 60.f, 60.f));
  EXPECT_EQ(sun.texture, scene->SunTexture());
  const SpriteQuad& fade = *scene->FadeQuad();
  EXPECT_EQ(std::make_tuple(fade.x, fade.y, fade.z, fade.width, fade.height),
            std::make_tuple(0.f, 0.f, -9.f, 600.f, 600.f));
  EXPECT_EQ(std::make_tuple(fade.r, fade.g, fade.b), std::make_tuple(0.f, 0.f, 0.f));
  ASSERT_NE(fade.texture, nullptr);
  EXPECT_EQ(fade.texture, scene->FadeTexture());
  EXPECT_EQ(std::make_tuple(fade.texture->Width(), fade.texture->Height()), std::make_tuple(1, 1));

  // Both sets have kCloudCount members, so the clouds are distinct quads, and each is driven by
  // exactly one motion.
  std::set<const SpriteQuad*> drawn, moved;
  for (int i = 0; i < kCloudCount; ++i) {
    const SpriteQuad* cloud = scene->Clouds()[i];
    EXPECT_EQ(cloud->texture, scene->CloudTexture());
    if (i > 0) {
      // Non-decreasing z means the farthest clouds, the most negative z, are drawn first.
      EXPECT_LE(scene->Clouds()[i - 1]->z, cloud->z) << "drawing order at " << i;
    }
    drawn.insert(cloud);
    moved.insert(scene->Motions()[i]->quad);
  }
  EXPECT_EQ(drawn.size(), static_cast<std::size_t>(kCloudCount));
  EXPECT_EQ(drawn, moved);
}

// A tolerance of 12 allows for JPEG error in colours that should be pure.
TEST_F(SkySceneGl, PicturesAppearUprightAndTheSunInItsColour) {
  WriteFullSky();
  const auto scene = Build();
  LookAtBackground();
  scene->BackQuad()->Draw();
  EXPECT_COLOUR(PixelAtWorld(-400, 200), 255, 0, 0, 12);   // top: red
  EXPECT_COLOUR(PixelAtWorld(-400, -200), 0, 0, 255, 12);  // bottom: blue

  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  scene->SunQuad()->Draw();
  EXPECT_COLOUR(PixelAtWorld(0, 50), 255, 255, 0, 12);
  // The 60-unit sun spans y 20..80 around y 50, so world (0, 0) lies below it and must stay black.
  EXPECT_COLOUR(PixelAtWorld(0, 0), 0, 0, 0, 0);

  // The whole scene paints the background first; the clouds stay near the middle.
  scene->Draw();
  // Clouds start with x = 40 - r4 % 80 and are at most 149 wide, so with no sideways speed they
  // reach about ±115 units. Points at |x| 450 therefore show only the background.
  EXPECT_COLOUR(PixelAtWorld(-450, 180), 255, 0, 0, 12);
  EXPECT_COLOUR(PixelAtWorld(450, -180), 0, 0, 255, 12);
}

// A missing sun picture costs one box, but the sun quad stays in place with a texture named 0 and
// draws as plain, exact white.
TEST_F(SkySceneGl, MissingSunFileGivesAWhiteSquareWithoutPicture) {
  WriteBack();
  WriteScene(R"(<Scene><Back file="back.jpg"/><Sun file="nosun.tga"/></Scene>)");
  const auto scene = Build();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "ERROR");
  EXPECT_EQ(boxes.shown[0].text, "Could not open texture file");
  ASSERT_NE(scene->SunQuad(), nullptr);
  const SpriteQuad& sun = *scene->SunQuad();
  EXPECT_EQ(std::make_tuple(sun.x, sun.y, sun.z, sun.width, sun.height),
            std::make_tuple(0.f, 50.f, -99.f, 60.f, 60.f));
  ASSERT_NE(sun.texture, nullptr);
  EXPECT_EQ(sun.texture->name, 0u);

  LookAtBackground();
  sun.Draw();
  EXPECT_COLOUR(PixelAtWorld(0, 50), 255, 255, 255, 0);
  EXPECT_COLOUR(PixelAtWorld(0, 0), 0, 0, 0, 0);
}

// Without Sun and Clouds elements, the sun quad and both textures are absent, yet every cloud quad
// still exists, untextured.
TEST_F(SkySceneGl, OnlyBackGivesNoSunAndUntexturedClouds) {
  WriteBack();
  WriteScene(R"(<Scene><Back file="back.jpg"/></Scene>)");
  const auto scene = Build();
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_TRUE(scene->HasQuads());
  EXPECT_NE(scene->BackTexture()->name, 0u);
  EXPECT_EQ(scene->SunQuad(), nullptr);
  EXPECT_EQ(scene->SunTexture(), nullptr);
  EXPECT_EQ(scene->CloudTexture(), nullptr);
  for (const SpriteQuad* cloud : scene->Clouds()) {
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->texture, nullptr);
  }
}

TEST_F(SkySceneGl, LastCloudEntryWins) {
  WriteCloud("red.jpg", {255, 0, 0});
  WriteCloud("blue.jpg", {0, 0, 255});
  WriteCloud("opaque.jpg", {255, 255, 255});
  WriteScene(R"(<Scene><Clouds><Cloud file="red.jpg" alpha="opaque.jpg"/>
                <Cloud file="blue.jpg" alpha="opaque.jpg"/></Clouds></Scene>)");
  const auto scene = Build();
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_NE(scene->CloudTexture(), nullptr);
  ASSERT_NE(scene->CloudTexture()->name, 0u);
  for (const SpriteQuad* cloud : scene->Clouds()) EXPECT_EQ(cloud->texture, scene->CloudTexture());

  // One 8 x 8 picture read back as RGBA is 8 * 8 * 4 bytes. Only the first texel is checked:
  // little red, much blue and full alpha, which means the blue entry won.
  unsigned char texel[8 * 8 * 4];
  glBindTexture(GL_TEXTURE_2D, scene->CloudTexture()->name);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  EXPECT_LT(texel[0], 20);
  EXPECT_GT(texel[2], 235);
  EXPECT_EQ(texel[3], 255);
}

// Sizes come from the generator's 2nd and 1st values of each cloud, start positions from its 4th
// and 3rd; the warm-up then moves the clouds 1500 steps. An entry lacking a picture must not
// change how many values are drawn.
TEST_F(SkySceneGl, CloudsTakeTheirSizesAndStartsFromFourDrawsEach) {
  // Only an entry with both file and alpha gives a texture with a name. With just one of them the
  // cloud texture object still exists, but its name is 0.
  const struct {
    const char* xml;
    bool textured;
  } descriptions[] = {
      {R"(<Scene><Clouds><Cloud file="cloud.jpg" alpha="cloudalpha.jpg"/></Clouds></Scene>)", true},
      {R"(<Scene><Clouds><Cloud file="cloud.jpg"/></Clouds></Scene>)", false},
      {R"(<Scene><Clouds><Cloud alpha="cloudalpha.jpg"/></Clouds></Scene>)", false},
  };
  WriteCloud("cloud.jpg", {0, 255, 0});
  WriteCloud("cloudalpha.jpg", {255, 255, 255});
  for (const auto& description : descriptions) {
    SCOPED_TRACE(description.xml);
    WriteScene(description.xml);
    // Reseeding before each build makes all three descriptions draw the same values, so any
    // difference in the draws would show as a mismatch.
    random.Seed(4242);
    const auto scene = Build();
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_NE(scene->CloudTexture(), nullptr);

    // A second generator with the same seed replays the scene's draws: four per cloud, in order.
    // One draw missing or added would shift every later cloud.
    settings::RandomSource expectedDraws(4242);
    for (int i = 0; i < kCloudCount; ++i) {
      SCOPED_TRACE(::testing::Message() << "cloud " << i);
      const int r1 = expectedDraws.Draw(), r2 = expectedDraws.Draw(), r3 = expectedDraws.Draw(),
                r4 = expectedDraws.Draw();
      const CloudMotion& motion = *scene->Motions()[i];
      // For example, r2 = 173 gives a width of 100 + 23 = 123.
      EXPECT_EQ(motion.quad->width, 100 + r2 % 50);
      EXPECT_EQ(motion.quad->height, 100 + r1 % 50);
      EXPECT_EQ(motion.quad->texture, scene->CloudTexture());
      EXPECT_EQ(motion.vx, 0);
      EXPECT_FLOAT_EQ(motion.vz, 0.01f);
      // Clouds 0 to 16 end the warm-up at most at z 95 without wrapping, where they started
      // sideways.
      if (i <= 16) {
        // With vx 0 the clouds end sideways exactly where they started.
        EXPECT_EQ(motion.x, 40 - r4 % 80);
        EXPECT_EQ(motion.y, 40 - r3 % 80);
        EXPECT_NEAR(motion.z, 5 * i + 15, i == 0 ? 0.003 : 0.02);
        EXPECT_EQ(motion.quad->x, motion.x);
        EXPECT_EQ(motion.quad->z, motion.z);
      }
    }
    EXPECT_EQ(scene->CloudTexture()->name != 0, description.textured);
    // Cloud 0's opacity after the warm-up is about 0.2998, whichever of the three entries was
    // read.
    EXPECT_NEAR(scene->Motions()[0]->quad->a, 14.99f / 50, 0.001);
  }
}

// Every size and place of every cloud, after the warm-up (in which the farthest clouds wrap).
std::vector<float> Layout(const SkyScene& scene) {
  // Six floats per cloud, in the order of Motions, so two layouts compare with one equality.
  std::vector<float> layout;
  for (const auto& motion : scene.Motions()) {
    layout.insert(layout.end(), {motion->x, motion->y, motion->z, motion->quad->width,
                                 motion->quad->height, motion->quad->a});
  }
  return layout;
}

// The layout depends on nothing but the seed (and the process's count of wraps, which picks the
// entry region): built again from the same seed it is the same, from another one it is not.
TEST_F(SkySceneGl, LayoutIsAFunctionOfTheSeed) {
  WriteFullSky();
  const auto layoutFrom = [this](std::uint32_t seed) {
    random.Seed(seed);
    // The scene also uses this wrap count, so it is reset to 0 to start each build from the same
    // state.
    respawnCount = 0;
    return Layout(*Build());
  };
  const std::vector<float> first = layoutFrom(7);
  ASSERT_GT(respawnCount, 0) << "the warm-up must wrap a cloud for this to check the wraps";
  EXPECT_EQ(layoutFrom(7), first);
  EXPECT_NE(layoutFrom(8), first);
  EXPECT_TRUE(boxes.shown.empty());
}

// The expected values, together with the fixture's 51 and 50 giving 0.01 and 0, all fit vz =
// (zSpeed - 50) / 100 and vx = (xSpeed - 50) / 200.
TEST_F(SkySceneGl, SpeedOptionsSetEveryMotion) {
  WriteScene("<Scene/>");
  options.zSpeed = 100;
  options.xSpeed = 75;
  auto scene = Build();
  for (const auto& motion : scene->Motions()) {
    EXPECT_FLOAT_EQ(motion->vz, 0.5f);
    EXPECT_FLOAT_EQ(motion->vx, 0.125f);
  }
  // The setters change the motions of a scene that is already built, not just future builds.
  scene->SetZSpeed(0);
  scene->SetXSpeed(100);
  for (const auto& motion : scene->Motions()) {
    EXPECT_FLOAT_EQ(motion->vz, -0.5f);
    EXPECT_FLOAT_EQ(motion->vx, 0.25f);
  }
}

// The expected reds fit a fade-quad opacity of 1 - frame / 100 over the first 100 frames and
// (frame - 10000) / 100 from frame 10000. StepFade reports true once the fade-out is complete, at
// 10100.
TEST_F(SkySceneGl, FadeQuadCoversTheSkyByFrame) {
  WriteFullSky();
  const auto scene = Build();
  struct Case {
    std::int32_t frame;
    bool ended;
    int red;  // of the red top of the background after the fade
  };
  const Case cases[] = {{0, false, 0},     {50, false, 128},    {99, false, 252},
                        {500, false, 255}, {10050, false, 128}, {10100, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frame " << c.frame);
    // Each case starts from a cleared buffer with the back redrawn, so the fade blends over pure
    // red rather than over the previous case's result.
    LookAtBackground();
    scene->BackQuad()->Draw();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(scene->StepFade(c.frame), c.ended);
    // The probe stays at x 0 because the 600-wide fade quad does not reach the sides of the
    // 1000-wide view.
    EXPECT_COLOUR(PixelAtWorld(0, 200), c.red, 0, 0, 8);
  }
  EXPECT_FLOAT_EQ(scene->FadeQuad()->a, 1.0f);  // left from the last fade-out draw
}

TEST_F(SkySceneGl, ReleasingTheSceneDeletesItsTextures) {
  WriteFullSky();
  auto scene = Build();
  const unsigned int names[] = {scene->BackTexture()->name, scene->SunTexture()->name,
                                scene->CloudTexture()->name};
  // Only the scene's own release can delete the textures, since the context stays current
  // throughout.
  for (unsigned int name : names) EXPECT_EQ(glIsTexture(name), GL_TRUE);
  scene.reset();
  for (unsigned int name : names) EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

// A description that cannot be used leaves a scene without quads that the renderer can still
// update, draw, fade and release every frame.
TEST_F(SkySceneGl, UnusableDescriptionGivesAnEmptySceneThatBearsEveryOperation) {
  const struct {
    const char* name;
    std::optional<std::string> xml;  // none: no file
    bool box;
  } cases[] = {{"missing", {}, true},
               {"malformed", "<Scene><Back file='back.jpg'>", true},
               {"no element", "<?xml version=\"1.0\"?><!-- nothing -->", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the recorder and deleting the data folder keep one case's box and scene.xml out of
    // the next case.
    boxes.shown.clear();
    std::filesystem::remove_all(dataFolder);
    if (c.xml) WriteScene(*c.xml);
    auto scene = Build();
    if (c.box) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].caption, dataFolder + "skies/test/scene.xml");
      EXPECT_EQ(boxes.shown[0].text, "Error opening file for reading");
    } else {
      EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_FALSE(scene->HasQuads());
    EXPECT_EQ(scene->BackQuad(), nullptr);
    EXPECT_EQ(scene->SunQuad(), nullptr);
    EXPECT_EQ(scene->FadeQuad(), nullptr);
    EXPECT_EQ(scene->BackTexture(), nullptr);
    for (int i = 0; i < kCloudCount; ++i) {
      EXPECT_EQ(scene->Clouds()[i], nullptr);
      EXPECT_EQ(scene->Motions()[i], nullptr);
    }

    // Every per-frame operation must run on a scene without quads, raise no GL error and draw
    // nothing.
    LookAtBackground();
    scene->Update();
    scene->SetZSpeed(70);
    scene->SetXSpeed(20);
    scene->Draw();
    EXPECT_FALSE(scene->StepFade(0));
    EXPECT_TRUE(scene->StepFade(10100));  // the renderer still moves on to the next sky
    // Pixel (100, 50) is world (0, 0), the view's centre; with nothing drawn it stays exactly the
    // clear colour.
    EXPECT_COLOUR(context.PixelAt(100, 50), 0, 0, 0, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    scene.reset();
  }
}

}  // namespace
}  // namespace aerolume::render
