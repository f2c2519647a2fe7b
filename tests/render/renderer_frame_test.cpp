// The frame routine drawing real skies with Mesa: what reaches the picture, fades and sky changes,
// skies that are missing, clients without area, and frames that run inside a scene build.
#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/renderer.h"
#include "render/sky_scene.h"
#include "tests/render/renderer_test_support.h"

namespace aerolume::render::testing {
namespace {

// kBlack is what a frame shows when it is fully under a fade or has no scene; kWhite is the colour
// the tests expect for a sun whose file cannot be opened.
const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};

// Multiplies each channel and rounds to the nearest whole value, giving the picture of a
// background seen through black quads. For example, {200, 100, 40} at 0.5 gives {100, 50, 20}, and
// {240, 0, 0} at 0.25 gives {60, 0, 0}.
Rgb Scaled(const Rgb& c, double factor) {
  return {static_cast<int>(std::lround(c.r * factor)), static_cast<int>(std::lround(c.g * factor)),
          static_cast<int>(std::lround(c.b * factor))};
}

// Runs frames until the renderer's skyFrame equals target (the next frame will use it).
void RunUntilSkyFrame(Renderer& renderer, std::int32_t target) {
  while (renderer.SkyFrame() < target) renderer.RenderFrame();
}

using RendererFrameTest = RendererGlTest;

// RendererGlTest leaves changeSkyDuring at 0, so there is no fade and the very first frame shows
// the background at every corner and at the centre.
TEST_F(RendererFrameTest, BackgroundShowsWhereNoCloudIs) {
  const Rgb back{40, 120, 200};
  // A nullopt sun writes no Sun element, so the fixture sky has only a background and one cloud.
  data.AddSky({"calm", back, std::nullopt});
  data.WriteScenarioList({{"calm", 1}});
  Start();
  // The scene must already be built by Start; otherwise the frame below would be black and the
  // check would prove nothing.
  ASSERT_NE(renderer->CurrentScene(), nullptr);

  std::vector<Rgb> seen;
  // Read-back coordinates start at 0 at the bottom left, so kWidth - 1 and kHeight - 1 are the
  // last column and the last row.
  const std::vector<PixelPos> spots = {{0, 0},
                                       {kWidth - 1, 0},
                                       {0, kHeight - 1},
                                       {kWidth - 1, kHeight - 1},
                                       {kWidth / 2, kHeight / 2}};
  // The hook runs before the frame is presented, while the back buffer still holds the finished
  // picture that ReadBackPixel reads.
  renderer->SetPresentHook([&] {
    for (const PixelPos& p : spots) seen.push_back(ReadBackPixel(p.x, p.y));
  });
  renderer->RenderFrame();
  for (const Rgb& c : seen) EXPECT_TRUE(Near(c, back)) << Describe(c);
  // No message box means nothing went wrong while building or drawing.
  EXPECT_TRUE(boxes.shown.empty());
}

// Hands each frame on to the test window, noting one pixel of the picture it was given.
class RecordingPresenter final : public Presenter {
 public:
  // Keeps references only, so the window and the event list must outlive the presenter.
  RecordingPresenter(Presenter& window, std::vector<std::string>& events, PixelPos at)
      : window_(window), events_(events), at_(at) {}
  // Reads the pixel before passing the frame on, because the swap that follows may leave the back
  // buffer undefined.
  void Present() override {
    seen.push_back(ReadBackPixel(at_.x, at_.y));
    events_.push_back("present");
    window_.Present();
  }
  // Holds one entry per Present call, in the order the frames were shown.
  std::vector<Rgb> seen;

 private:
  Presenter& window_;
  std::vector<std::string>& events_;
  PixelPos at_;
};

// Drawing and showing are two jobs: each frame is handed once to the presenter of the window's
// owner, finished (after the tools' read-back hook, the picture in the back buffer).
TEST_F(RendererFrameTest, EachFrameGoesOnceToTheOwnersPresenterAfterTheHook) {
  const Rgb back{40, 120, 200};
  data.AddSky({"calm", back, std::nullopt});
  data.WriteScenarioList({{"calm", 1}});
  ASSERT_TRUE(window.Ok());
  std::vector<std::string> events;
  RecordingPresenter presenter(window, events, {kWidth / 2, kHeight / 2});
  // Repeats the steps of RendererGlTest::Start, but hands the renderer the recording presenter
  // instead of the window, so every frame goes through Present above.
  Renderer own(settings::SettingsFolders{data.Path()}, options, boxes, presenter,
               settings::ClockSeed());
  // Uses the same order as Start: pixel format, then InitRenderer, then ResizeViewport.
  own.SetAccumAvailable(SetupPixelFormat(window.Dc(), window.Choice(), boxes));
  own.InitRenderer();
  own.ResizeViewport(kWidth, kHeight);
  EXPECT_TRUE(events.empty()) << "the set-up presents nothing";

  // The hook is installed only after set-up, so the events that follow come from RenderFrame
  // alone.
  own.SetPresentHook([&] { events.push_back("hook"); });
  for (int frame = 0; frame < 3; ++frame) own.RenderFrame();
  // Three frames give exactly three hook and present pairs, with the hook always first. A second
  // present, or a present before the hook, would break the pattern.
  EXPECT_EQ(events,
            (std::vector<std::string>{"hook", "present", "hook", "present", "hook", "present"}));
  ASSERT_EQ(presenter.seen.size(), 3u);
  for (const Rgb& centre : presenter.seen) EXPECT_TRUE(Near(centre, back)) << Describe(centre);
  EXPECT_TRUE(boxes.shown.empty());
}

// With changeSkyDuring 1 the first sky fades in from black over 100 skyFrames. The centre goes
// from black at 0, to half the background at 50 ({100, 50, 20}), to the full background at 100.
TEST_F(RendererFrameTest, FirstSkyFadesInFromBlack) {
  const Rgb back{200, 100, 40};
  data.AddSky({"first", back, std::nullopt});
  // Two enabled skies leave something to change to; the no-change cases below show that a single
  // sky never fades.
  data.AddSky({"second", back, std::nullopt});
  data.WriteScenarioList({{"first", 1}, {"second", 1}});
  options.changeSkyDuring = 1;
  options.changeFrequency = 5;
  Start();

  // FrameCentre draws one frame, so this is the frame drawn at skyFrame 0, checked with a
  // tolerance of 1.
  EXPECT_TRUE(Near(FrameCentre(), kBlack, 1)) << "frame at skyFrame 0 is fully faded";
  RunUntilSkyFrame(*renderer, 50);
  const Rgb half = FrameCentre();
  EXPECT_TRUE(Near(half, Scaled(back, 0.5))) << Describe(half);
  RunUntilSkyFrame(*renderer, 100);
  EXPECT_TRUE(Near(FrameCentre(), back)) << "fade-in is over at skyFrame 100";
}

// The name becomes the test's suffix. Each case leaves the renderer either nothing to change to or
// changes turned off.
struct NoChangeCase {
  const char* name;
  std::vector<std::pair<std::string, int>> skies;  // folder, enabled
  int changeSkyDuring;
};

class RendererNoChangeTest : public RendererGlTest,
                             public ::testing::WithParamInterface<NoChangeCase> {};

// Every one of 250 frames, the first included, must show the same unfaded sky. SkyFrame must keep
// counting past 100 with no restart, which is where ChangeFrequencyZero below does change sky.
TEST_P(RendererNoChangeTest, NeverFadesAndSkyFrameCounts) {
  const Rgb red{230, 20, 20};
  const Rgb blue{20, 20, 230};
  data.AddSky({"red", red, std::nullopt});
  data.AddSky({"blue", blue, std::nullopt});
  data.WriteScenarioList(GetParam().skies);
  options.changeSkyDuring = GetParam().changeSkyDuring;
  options.changeFrequency = 0;  // would change every 100 frames if changes were on
  Start();

  const Rgb first = FrameCentre();
  // In ChangesOff both skies are enabled, so either one may come first.
  ASSERT_TRUE(Near(first, red) || Near(first, blue)) << Describe(first);
  // The first frame was already drawn above, so 249 more bring SkyFrame to 250.
  for (int frame = 1; frame < 250; ++frame) {
    const Rgb c = FrameCentre();
    ASSERT_TRUE(Near(c, first)) << "frame " << frame << " shows " << Describe(c);
  }
  EXPECT_EQ(renderer->SkyFrame(), 250);
}

// The lambda turns each case's name into the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererNoChangeTest,
    ::testing::Values(NoChangeCase{"OneEnabledSky", {{"red", 1}, {"blue", 0}}, 1},
                      NoChangeCase{"OnlySkyInList", {{"red", 1}}, 1},
                      NoChangeCase{"ChangesOff", {{"red", 1}, {"blue", 1}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With changeFrequency 0 a sky lasts 100 skyFrames. It fades in over its first half and fades out
// over its second, then the next sky starts with the count restarted.
TEST_F(RendererFrameTest, ChangeFrequencyZeroChangesSkyAtFrameHundred) {
  const Rgb red{240, 0, 0};
  const Rgb blue{0, 0, 240};
  data.AddSky({"red", red, std::nullopt});
  data.AddSky({"blue", blue, std::nullopt});
  data.WriteScenarioList({{"red", 1}, {"blue", 1}});
  options.changeSkyDuring = 1;
  options.changeFrequency = 0;
  Start();

  // Fade-in and fade-out overlap: two half-opaque black quads at skyFrame 50.
  RunUntilSkyFrame(*renderer, 50);
  const Rgb firstSky = FrameCentre();
  // At skyFrame 50 the fade-in and fade-out quads are each half opaque, so 0.5 × 0.5 leaves 0.25
  // of the colour: red 240 becomes 60. Which sky came first decides what is expected after the
  // change.
  const bool startedRed = Near(firstSky, Scaled(red, 0.25));
  ASSERT_TRUE(startedRed || Near(firstSky, Scaled(blue, 0.25))) << Describe(firstSky);

  RunUntilSkyFrame(*renderer, 100);
  // The frame drawn at skyFrame 100 is fully faded out. Drawing it changes the sky, which is why
  // SkyFrame then reads 1.
  EXPECT_TRUE(Near(FrameCentre(), kBlack, 1)) << "the frame that ends the fade-out is black";
  EXPECT_EQ(renderer->SkyFrame(), 1) << "the change restarts the count";
  ASSERT_NE(renderer->CurrentScene(), nullptr);

  // The new sky must be the other enabled one, seen at the same quarter strength at its own
  // skyFrame 50.
  RunUntilSkyFrame(*renderer, 50);
  const Rgb secondSky = FrameCentre();
  EXPECT_TRUE(Near(secondSky, Scaled(startedRed ? blue : red, 0.25))) << Describe(secondSky);
}

// The sun element names a file that AddSky never writes. The sun is then drawn as a white square
// at (0, 50, -99), and one ERROR box is shown.
TEST_F(RendererFrameTest, MissingSunFileShowsWhiteSquare) {
  const Rgb back{40, 80, 160};
  data.AddSky({"sunless", back, std::string("sun.tga")});
  data.WriteScenarioList({{"sunless", 1}});
  Start();

  // ProjectToWindow counts rows from the bottom, the same origin that ReadBackPixel uses. The two
  // neighbours lie 45 units away along y and along x, which puts them outside the square.
  const PixelPos sun = ProjectToWindow(0, 50, -99, kWidth, kHeight);
  const PixelPos aboveSun = ProjectToWindow(0, 50 + 45, -99, kWidth, kHeight);
  const PixelPos besideSun = ProjectToWindow(45, 50, -99, kWidth, kHeight);
  Rgb atSun, atAbove, atBeside;
  renderer->SetPresentHook([&] {
    atSun = ReadBackPixel(sun.x, sun.y);
    atAbove = ReadBackPixel(aboveSun.x, aboveSun.y);
    atBeside = ReadBackPixel(besideSun.x, besideSun.y);
  });
  renderer->RenderFrame();

  EXPECT_TRUE(Near(atSun, kWhite)) << Describe(atSun);
  EXPECT_TRUE(Near(atAbove, back)) << Describe(atAbove);
  EXPECT_TRUE(Near(atBeside, back)) << Describe(atBeside);
  // Exactly one box: the failed texture is reported once, by the build, and not again on each
  // frame.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "ERROR");
  EXPECT_EQ(boxes.shown[0].text, "Could not open texture file");
}

// A nullopt scenarioText writes no defaultScenario.xml at all. reportsUnreadableFile says whether
// a box is expected.
struct EmptyListCase {
  const char* name;
  std::optional<std::string> scenarioText;  // none: no file at all
  bool reportsUnreadableFile;
};

class RendererEmptyListTest : public RendererGlTest,
                              public ::testing::WithParamInterface<EmptyListCase> {};

// With no usable list there is no scene. Every frame is exactly black, yet SkyFrame still counts
// one per frame.
TEST_P(RendererEmptyListTest, NoSceneAndBlackFrames) {
  data.AddSky({"unlisted", {200, 200, 200}, std::nullopt});
  // In the NoFile case nothing is written, so the renderer finds no list file in the data folder.
  if (GetParam().scenarioText) data.WriteScenarioText(*GetParam().scenarioText);
  options.changeSkyDuring = 1;
  options.changeFrequency = 0;
  Start();

  EXPECT_EQ(renderer->CurrentScene(), nullptr);
  for (int frame = 0; frame < 120; ++frame) {
    // Reads a different pixel each frame, stepping along the diagonal, so blackness is checked
    // beyond the centre alone.
    const Rgb c = FramePixel(frame % kWidth, frame % kHeight);
    ASSERT_TRUE(Near(c, kBlack, 0)) << "frame " << frame << " shows " << Describe(c);
  }
  EXPECT_EQ(renderer->SkyFrame(), 120);
  if (GetParam().reportsUnreadableFile) {
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Error opening file for reading");
    // The box's caption is the path of the list file, and its text is the reason.
    EXPECT_EQ(boxes.shown[0].caption, data.Path() + "/defaultScenario.xml");
  } else {
    EXPECT_TRUE(boxes.shown.empty());
  }
}

// Only the missing file and the text that is not XML count as unreadable. The other three parse
// but yield no sky, and they show no box.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererEmptyListTest,
    ::testing::Values(
        EmptyListCase{"NoFile", std::nullopt, true},
        EmptyListCase{"NotXml", std::string("this is not a sky list"), true},
        EmptyListCase{"NoScenes", std::string("<Aerolume><Other /></Aerolume>"), false},
        EmptyListCase{"NoEntries", std::string("<Aerolume><Scenes /></Aerolume>"), false},
        EmptyListCase{"EntryWithoutPath",
                      std::string("<Aerolume><Scenes><Scene enabled=\"1\" /></Scenes></Aerolume>"),
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// keepAspect is copied into options.KeepAspect_1_6 before Start.
struct ZeroSizeCase {
  const char* name;
  std::int32_t width, height;
  std::int32_t keepAspect;
};

class RendererZeroSizeTest : public RendererGlTest,
                             public ::testing::WithParamInterface<ZeroSizeCase> {};

// Each size must give a 0 × 0 viewport and a finite projection. Frames must stay exactly black,
// even across a sky change, and drawing must come back once the size is real again.
TEST_P(RendererZeroSizeTest, EmptyViewportDrawsNothingAndRecovers) {
  const Rgb back{60, 140, 90};
  data.AddSky({"a", back, std::nullopt});
  data.AddSky({"b", back, std::nullopt});
  data.WriteScenarioList({{"a", 1}, {"b", 1}});
  options.changeSkyDuring = 1;
  options.changeFrequency = 0;
  options.KeepAspect_1_6 = GetParam().keepAspect;
  Start();
  // glGetError clears one error flag per call, so this loop drains anything left by set-up. The
  // later check then sees only errors caused by the resize and the frames.
  while (glGetError() != GL_NO_ERROR) {
  }

  renderer->ResizeViewport(GetParam().width, GetParam().height);
  // Filled with -1 first, so a query that wrote nothing would fail the checks below.
  GLint viewport[4] = {-1, -1, -1, -1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Every case ends with a viewport of no area, including negative sizes and the kept-aspect cases
  // with one pixel of width or none.
  EXPECT_EQ(viewport[2], 0);
  EXPECT_EQ(viewport[3], 0);
  GLfloat projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  // A zero width or height must not turn the aspect ratio into an infinity or a NaN in the
  // projection matrix.
  for (GLfloat v : projection) ASSERT_TRUE(std::isfinite(v));

  // Across a sky change (changeFrequency 0: every 100 frames) nothing reaches the window.
  for (int frame = 0; frame < 150; ++frame) {
    // A tolerance of 0 requires exact black.
    ASSERT_TRUE(Near(FrameCentre(), kBlack, 0)) << "frame " << frame;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // The change happens at frame 100 and leaves SkyFrame at 1. The 49 frames from 101 to 149 then
  // bring it to 50, so the count runs on while nothing is drawn.
  EXPECT_EQ(renderer->SkyFrame(), 50);

  // A real size again: the next sky is at its skyFrame 50, under two half-opaque fade quads.
  options.KeepAspect_1_6 = 0;
  renderer->ResizeViewport(kWidth, kHeight);
  // Both skies share one background, so whichever came next shows 0.25 of {60, 140, 90}, which
  // rounds to {15, 35, 23}.
  EXPECT_TRUE(Near(FrameCentre(), Scaled(back, 0.25)));
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererZeroSizeTest,
                         ::testing::Values(ZeroSizeCase{"NoArea", 0, 0, 0},
                                           ZeroSizeCase{"NoWidth", 0, 200, 0},
                                           ZeroSizeCase{"NoHeight", 320, 0, 0},
                                           ZeroSizeCase{"Negative", -4, -3, 0},
                                           ZeroSizeCase{"KeptAspectOfOnePixel", 1, 200, 1},
                                           ZeroSizeCase{"KeptAspectNoWidth", 0, 200, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Message boxes whose modal loop lets frames through, as a preview timer does while a box is up.
class FramePumpingBoxes final : public platform::MessageBoxes {
 public:
  // Records what one frame drawn inside a box saw: whether a scene existed, and the centre pixel.
  struct InnerFrame {
    bool hadScene;
    Rgb centre;
  };

  // While this is null, Show only records the text and draws no frame.
  Renderer* renderer = nullptr;
  // When set, the renderer is shut down after the nested frame, while the build that showed the
  // box has not yet returned.
  bool shutDownDuringBox = false;
  std::vector<InnerFrame> innerFrames;
  std::vector<std::string> texts;

  // Draws one frame from inside the box call, the way a timer would during a modal loop, then
  // clears the hook. The hook captures the local inner by reference, and a later frame must not
  // write to it after this call returns.
  platform::Answer Show(const std::string&, const std::string& text, platform::Buttons,
                        platform::Icon) override {
    texts.push_back(text);
    if (renderer == nullptr) return platform::Answer::Ok;
    // The empty braces zero the record, so a frame that never reached the hook reads as no scene
    // and black.
    InnerFrame inner{};
    renderer->SetPresentHook([&] {
      inner.hadScene = renderer->CurrentScene() != nullptr;
      inner.centre = ReadBackPixel(160, 100);
    });
    renderer->RenderFrame();
    // Without this the hook would keep a reference to inner, which no longer exists once Show
    // returns.
    renderer->SetPresentHook(nullptr);
    innerFrames.push_back(inner);
    if (shutDownDuringBox) renderer->ShutdownRenderer();
    return platform::Answer::Ok;
  }
};

// Builds its renderer with FramePumpingBoxes in place of the shared boxes, so each box raised
// during a build draws a nested frame.
class RendererReentryTest : public RendererGlTest {
 protected:
  // Two skies whose builds each show a box (their sun file is missing).
  void StartWithPumpingBoxes() {
    // Both skies name a missing sun file, so every build of either sky shows exactly one box.
    data.AddSky({"red", {240, 0, 0}, std::string("missing.tga")});
    data.AddSky({"blue", {0, 0, 240}, std::string("missing.tga")});
    data.WriteScenarioList({{"red", 1}, {"blue", 1}});
    options.changeSkyDuring = 1;
    options.changeFrequency = 0;
    ASSERT_TRUE(window.Ok());
    renderer = std::make_unique<Renderer>(settings::SettingsFolders{data.Path()}, options, pumping,
                                          window, settings::ClockSeed());
    // Set before InitRenderer, so the box from the very first build already draws a nested frame.
    pumping.renderer = renderer.get();
    renderer->SetAccumAvailable(SetupPixelFormat(window.Dc(), window.Choice(), pumping));
    renderer->InitRenderer();
    renderer->ResizeViewport(kWidth, kHeight);
  }

  FramePumpingBoxes pumping;
};

// There are three builds (the first one, the change at skyFrame 100, and ReplaceScene). Each
// nested frame must find no current scene and draw exact black, and afterwards the renderer must
// carry on normally.
TEST_F(RendererReentryTest, FramesDuringABuildFindNoScene) {
  StartWithPumpingBoxes();
  ASSERT_EQ(pumping.innerFrames.size(), 1u) << "the first build showed one box";

  RunUntilSkyFrame(*renderer, 100);
  renderer->RenderFrame();  // ends the fade-out and builds the next sky
  ASSERT_EQ(pumping.innerFrames.size(), 2u);

  // ReplaceScene builds on the spot, so its box adds the third nested frame.
  renderer->ReplaceScene("red");
  ASSERT_EQ(pumping.innerFrames.size(), 3u);

  for (const auto& inner : pumping.innerFrames) {
    EXPECT_FALSE(inner.hadScene);
    EXPECT_TRUE(Near(inner.centre, kBlack, 0)) << Describe(inner.centre);
  }
  EXPECT_NE(renderer->CurrentScene(), nullptr);
  for (const auto& text : pumping.texts) EXPECT_EQ(text, "Could not open texture file");

  // The renderer carries on with the chosen sky after the nested frames.
  RunUntilSkyFrame(*renderer, 50);
  // The quarter-strength red ({60, 0, 0}) shows that the replaced scene runs at its skyFrame 50
  // under both fade quads, like any new sky.
  EXPECT_TRUE(Near(FrameCentre(), Scaled({240, 0, 0}, 0.25)));
}

// A shutdown from inside the box must leave no scene behind once the build returns. The next frame
// is then exact black.
TEST_F(RendererReentryTest, ShutdownDuringABuildLeavesNoScene) {
  StartWithPumpingBoxes();
  pumping.shutDownDuringBox = true;
  RunUntilSkyFrame(*renderer, 100);
  renderer->RenderFrame();  // the sky change's box shuts the renderer down
  EXPECT_EQ(renderer->CurrentScene(), nullptr);
  EXPECT_TRUE(Near(FrameCentre(), kBlack, 0));
}

}  // namespace
}  // namespace aerolume::render::testing
