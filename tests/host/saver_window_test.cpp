// The saver window: what each message does in full screen and in a preview, the creation
// sequence, the mouse rule and the frame pacing.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/saver_window.h"
#include "tests/host/saver_fixture.h"

namespace aerolume::host::testing {
namespace {

// A foreign window that each test adds with AddForeignWindow; previews are made as its children.
constexpr WindowHandle kParent = 77;
// The caption expected on the only box when a full-screen window is closed by input on the 33rd
// run.
const char* const kVoteCaption = "Thank you for using Aerolume";

// What a message did to the window.
enum class Outcome {
  Nothing,            // still there, nothing shown
  ClosedSilently,     // destroyed, no prompt
  ClosedAfterPrompt,  // the prompts ran (the vote box: this is the 33rd run), then destroyed
  Resized,            // the renderer was given the new size
};

struct MessageCase {
  const char* name;
  Msg message;
  std::int64_t wParam;
  std::int64_t lParam;
  Outcome fullScreen;
  Outcome preview;
};
void PrintTo(const MessageCase& c, std::ostream* out) {
  *out << c.name;
}  // names the case in test lists

// Each row is run twice, once on a full-screen window and once on a preview child. Every test gets
// its own fixture, so the two runs share no windows or boxes.
class MessageTable : public SaverFixture, public ::testing::WithParamInterface<MessageCase> {
 protected:
  // Makes the window, hands it the message and reports what became of it.
  Outcome Run(bool fullScreen) {
    // Full-screen creation adds one to this count, so the closing run is the 33rd, the one whose
    // input ending shows the vote box.
    WriteRunCount(32);
    windows.AddForeignWindow(kParent, true);
    OpenSaver& saver = MakeApp();
    const WindowHandle window =
        fullScreen ? saver.CreateSaverWindow() : saver.CreatePreviewWindow(kParent);
    EXPECT_NE(window, 0u);
    // The creation calls are cleared, so any renderer call still recorded after the send was
    // caused by the message.
    renderer->calls.clear();
    const MessageCase& c = GetParam();
    // The outcome is read right after the send, so the message has to be handled inside it.
    windows.SendMessage(window, c.message, c.wParam, c.lParam);

    // While the window lives, nothing may be shown. A renderer call left over means a resize, and
    // the only call accepted is one to the Size row's 640x480.
    if (windows.IsWindow(window)) {
      EXPECT_TRUE(boxes.shown.empty());
      if (!renderer->calls.empty()) {
        EXPECT_EQ(renderer->calls, std::vector<std::string>{"ResizeViewport 640x480"});
        return Outcome::Resized;
      }
      return Outcome::Nothing;
    }
    // Whether or not a prompt ran, a destroyed window must also clear the saver's handle and its
    // active flag.
    EXPECT_EQ(saver.SaverWnd(), 0u) << "the destroyed window is forgotten";
    EXPECT_FALSE(saver.Active()) << "the end hook ran";
    if (boxes.shown.empty()) return Outcome::ClosedSilently;
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, kVoteCaption);
    // The yielding decorator from the fixture records that this window gave up input before the
    // box was shown.
    EXPECT_EQ(windows.yielded, std::vector<WindowHandle>{window}) << "input given up for the box";
    return Outcome::ClosedAfterPrompt;
  }
};

TEST_P(MessageTable, FullScreen) { EXPECT_EQ(Run(true), GetParam().fullScreen); }
TEST_P(MessageTable, Preview) { EXPECT_EQ(Run(false), GetParam().preview); }

// The display-off value. In the table below, the handler leaves both kinds of window as they are
// for it.
const std::int64_t kPowerOff = 2;
// Keys and mouse buttons end only full-screen runs, and they prompt. Deactivation of any kind, and
// Close, end both kinds without a box. Activate with wParam 1 is an activation and does nothing,
// and an NcDestroy sent on its own destroys nothing.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageTable,
    ::testing::Values(
        MessageCase{"KeyDown", Msg::KeyDown, 65, 0, Outcome::ClosedAfterPrompt, Outcome::Nothing},
        MessageCase{"AltKey", Msg::SysKeyDown, 70, 0, Outcome::ClosedAfterPrompt, Outcome::Nothing},
        MessageCase{"LeftButton", Msg::LButtonDown, 0, 0, Outcome::ClosedAfterPrompt,
                    Outcome::Nothing},
        MessageCase{"RightButton", Msg::RButtonDown, 0, 0, Outcome::ClosedAfterPrompt,
                    Outcome::Nothing},
        MessageCase{"MiddleButton", Msg::MButtonDown, 0, 0, Outcome::ClosedAfterPrompt,
                    Outcome::Nothing},
        MessageCase{"Deactivated", Msg::Activate, 0, 0, Outcome::ClosedSilently,
                    Outcome::ClosedSilently},
        MessageCase{"AppDeactivated", Msg::ActivateApp, 0, 0, Outcome::ClosedSilently,
                    Outcome::ClosedSilently},
        MessageCase{"FrameDeactivated", Msg::NcActivate, 0, 0, Outcome::ClosedSilently,
                    Outcome::ClosedSilently},
        MessageCase{"Activated", Msg::Activate, 1, 0, Outcome::Nothing, Outcome::Nothing},
        MessageCase{"Close", Msg::Close, 0, 0, Outcome::ClosedSilently, Outcome::ClosedSilently},
        MessageCase{"Size", Msg::Size, 0, platform::MakeLParam(640, 480), Outcome::Resized,
                    Outcome::Resized},
        MessageCase{"MonitorPower", Msg::SysCommand, platform::kScMonitorPower, kPowerOff,
                    Outcome::Nothing, Outcome::Nothing},
        MessageCase{"Paint", Msg::Paint, 0, 0, Outcome::Nothing, Outcome::Nothing},
        MessageCase{"WheelOrRelease", Msg::Other, 0, 0, Outcome::Nothing, Outcome::Nothing},
        MessageCase{"NcDestroy", Msg::NcDestroy, 0, 0, Outcome::Nothing, Outcome::Nothing}),
    [](const auto& info) { return info.param.name; });

class SaverCreation : public SaverFixture {};

// The options are rewritten after MakeApp, and creation reads them again: RunCount becomes 40 + 1
// = 41, not 5 + 1 = 6, and IgnoreMouseMove is 1. The visual is chosen before the window is made,
// because the window carries it. Then come the pixel format, the context, the renderer init and a
// viewport at the screen size.
TEST_F(SaverCreation, FullScreenRereadsCountsSavesThenPreparesGlInOrder) {
  WriteRunCount(5);
  OpenSaver& saver = MakeApp();
  WriteOptions(
      "    <RunCount v=\"40\" />\n    <IgnoreMouseMove v=\"1\" />\n");  // changed since start-up
  const WindowHandle window = saver.CreateSaverWindow();

  ASSERT_NE(window, 0u);
  EXPECT_EQ(saver.SaverWnd(), window);
  EXPECT_TRUE(saver.Active());
  EXPECT_TRUE(saver.State().FullScreenMode);
  EXPECT_TRUE(saver.State().ClassRegistered);
  EXPECT_TRUE(windows.windows[window].fullScreen);
  EXPECT_EQ(windows.windows[window].visual, RecordingRenderer::kVisual)
      << "made with the GL visual";
  EXPECT_EQ(renderer->calls,
            (std::vector<std::string>{"ChooseVisual", "SetupPixelFormat", "CreateContext",
                                      "InitRenderer", "ResizeViewport 1920x1080"}));
  EXPECT_EQ(saver.Options().RunCount, 41);
  EXPECT_EQ(saver.Options().IgnoreMouseMove, 1);
  EXPECT_EQ(OnDisk().RunCount, 41) << "saved at once";
  EXPECT_TRUE(boxes.shown.empty());
}

// The count grows by one and saturates: -5 gives -4, kMax - 1 gives kMax, and kMax stays kMax.
// Each pass makes a new app that replaces the previous one.
TEST_F(SaverCreation, RunCountGrowsByOneAndStaysAtItsLargestValue) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t onDisk, after;
  } cases[] = {{0, 1}, {-5, -4}, {kMax - 1, kMax}, {kMax, kMax}};
  for (const Case& c : cases) {
    WriteRunCount(c.onDisk);
    OpenSaver& saver = MakeApp();
    saver.CreateSaverWindow();
    EXPECT_EQ(saver.Options().RunCount, c.after) << c.onDisk;
    EXPECT_EQ(OnDisk().RunCount, c.after) << c.onDisk;
  }
}

// The full-screen viewport gets the window size plus one area per monitor. The preview gets only
// the parent's 152x112 and no areas.
TEST_F(SaverCreation, FullScreenDrawsInEachMonitorsPartAndAPreviewInItsWhole) {
  windows.screen = {2560, 1024};
  windows.monitors = {{0, 0, 1280, 1024, false}, {1280, 0, 1280, 800, true}};
  windows.AddForeignWindow(kParent, true, 152, 112);
  OpenSaver& saver = MakeApp();
  saver.CreateSaverWindow();
  EXPECT_EQ(renderer->calls.back(), "ResizeViewport 2560x1024 1280x1024+0+0 1280x800+1280+0");
  saver.CreatePreviewWindow(kParent);
  EXPECT_EQ(renderer->calls.back(), "ResizeViewport 152x112");
}

// The monitors of a full-screen window as viewport areas of it.
TEST(MonitorViewports, PartsOfTheWindowEachMonitorShows) {
  using platform::MonitorArea;
  // areas is empty when a single monitor covers the window exactly, as in the first row.
  struct Case {
    const char* name;
    std::vector<MonitorArea> monitors;
    int width, height;
    std::vector<std::string> areas;
  } cases[] = {
      {"OneMonitorIsTheWholeWindow", {{0, 0, 1920, 1080, true}}, 1920, 1080, {}},
      {"SideBySide",
       {{0, 0, 1280, 800, true}, {1280, 0, 1280, 800, false}},
       2560,
       800,
       {"1280x800+0+0", "1280x800+1280+0"}},
      {"Stacked",
       {{0, 0, 1024, 768, true}, {0, 768, 1024, 768, false}},
       1024,
       1536,
       {"1024x768+0+0", "1024x768+0+768"}},
      {"OneMonitorSmallerThanTheScreen", {{0, 0, 1024, 768, true}}, 1280, 1024, {"1024x768+0+0"}},
      {"CutToTheWindow",
       {{-100, 0, 1380, 800, true}, {1280, 0, 1280, 800, false}, {4000, 0, 10, 10, false}},
       2000,
       800,
       {"1280x800+0+0", "720x800+1280+0"}},
  };
  // CutToTheWindow: -100..1280 is clipped to 1280x800+0+0, and 1280..2560 is cut at width 2000 to
  // 720x800+1280+0. The monitor at x 4000 lies outside the window and is dropped. A lone monitor
  // smaller than the window still gives an area.
  for (const Case& c : cases) {
    std::vector<std::string> areas;
    for (const render::ViewportArea& a : MonitorViewports(c.monitors, c.width, c.height)) {
      areas.push_back(std::to_string(a.width) + "x" + std::to_string(a.height) + "+" +
                      std::to_string(a.x) + "+" + std::to_string(a.y));
    }
    EXPECT_EQ(areas, c.areas) << c.name;
  }
}

// A preview writes the whole options file: xSpeed appears after the save, but RunCount stays 7
// because previews are not counted.
TEST_F(SaverCreation, PreviewSavesWithoutCounting) {
  WriteOptions("    <RunCount v=\"7\" />\n");  // the other elements are written by the save
  windows.AddForeignWindow(kParent, true, 152, 112);
  OpenSaver& saver = MakeApp();
  const WindowHandle window = saver.CreatePreviewWindow(kParent);

  ASSERT_NE(window, 0u);
  EXPECT_FALSE(saver.State().FullScreenMode);
  EXPECT_EQ(windows.windows[window].parent, kParent);
  EXPECT_EQ(renderer->calls.back(), "ResizeViewport 152x112");
  EXPECT_EQ(saver.Options().RunCount, 7);
  const std::string file = settings::testing::ReadText(folder.PathOf("options.xml"));
  EXPECT_NE(file.find("<RunCount v=\"7\""), std::string::npos);
  EXPECT_NE(file.find("xSpeed"), std::string::npos) << "the file was saved:\n" << file;
}

TEST_F(SaverCreation, AMissingKeyIsReportedAgainAndCreationGoesOn) {
  WriteRunCount(1);
  OpenSaver& saver = MakeApp();
  // The local-machine key goes away after start-up, so the reread at creation misses it: the box
  // is shown, yet the window, its viewport and the count of 1 -> 2 on disk still follow.
  keys.localMachineDir.reset();
  keys.currentUserDir = folder.Root();
  const WindowHandle window = saver.CreateSaverWindow();
  ASSERT_NE(window, 0u);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "HKEY_LOCAL_MACHINE Registry not found! Please reinstall Aerolume Screen Saver");
  EXPECT_EQ(renderer->calls.back(), "ResizeViewport 1920x1080");
  EXPECT_EQ(OnDisk().RunCount, 2);
}

TEST_F(SaverCreation, NoWindowLeavesTheSaverInactive) {
  WriteRunCount(1);
  // No window means a return of 0, no active state and no counted run on disk.
  windows.failCreate = true;
  OpenSaver& saver = MakeApp();
  EXPECT_EQ(saver.CreateSaverWindow(), 0u);
  EXPECT_FALSE(saver.Active());
  EXPECT_EQ(saver.SaverWnd(), 0u);
  EXPECT_EQ(OnDisk().RunCount, 1) << "no window, no run";
}

// The mouse rule, as a run of pointer reports: which report (if any) ends the saver.
struct MouseCase {
  const char* name;
  bool fullScreen;
  int ignoreMouseMove;
  std::vector<std::pair<int, int>> moves;
  // The index of the report whose send destroyed the window, or nullopt when none did.
  std::optional<std::size_t> endsAt;
};
void PrintTo(const MouseCase& c, std::ostream* out) {
  *out << c.name;
}  // names the case in test lists

class MouseRule : public SaverFixture, public ::testing::WithParamInterface<MouseCase> {};

// The first report only sets the reference. A later report ends the run when it differs from the
// reference by more than 50 on x or y. 550,550 does not, and 580 after 540 ends the run because
// the reference stays at 500. -41 against 10 is 51. IgnoreMouseMove 1, or a preview, never ends.
TEST_P(MouseRule, EndsOnlyBeyondFiftyPixelsOnOneAxis) {
  const MouseCase& c = GetParam();
  WriteOptions("    <IgnoreMouseMove v=\"" + std::to_string(c.ignoreMouseMove) + "\" />\n");
  windows.AddForeignWindow(kParent, true);
  OpenSaver& saver = MakeApp();
  const WindowHandle window =
      c.fullScreen ? saver.CreateSaverWindow() : saver.CreatePreviewWindow(kParent);
  std::optional<std::size_t> endedAt;
  // The loop stops at the first ending, because later sends would go to a destroyed window.
  for (std::size_t i = 0; i < c.moves.size() && !endedAt; ++i) {
    windows.SendMessage(window, Msg::MouseMove, 0,
                        platform::MakeLParam(c.moves[i].first, c.moves[i].second));
    if (!windows.IsWindow(window)) endedAt = i;
  }
  EXPECT_EQ(endedAt, c.endsAt);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MouseRule,
    ::testing::Values(
        MouseCase{"FirstReportOnlySetsTheReference", true, 0, {{900, 700}}, std::nullopt},
        MouseCase{"FiftyOneRight", true, 0, {{500, 500}, {551, 500}}, 1},
        MouseCase{"FiftyOneLeft", true, 0, {{500, 500}, {449, 500}}, 1},
        MouseCase{"FiftyOneDown", true, 0, {{500, 500}, {500, 551}}, 1},
        MouseCase{"FiftyOnBothAxes", true, 0, {{500, 500}, {550, 550}, {450, 450}}, std::nullopt},
        MouseCase{"ReferenceNeverMoves", true, 0, {{500, 500}, {540, 500}, {580, 500}}, 2},
        MouseCase{"SignedCoordinates", true, 0, {{10, 10}, {-30, 10}, {-41, 10}}, 2},
        MouseCase{"IgnoreMouseMove", true, 1, {{500, 500}, {900, 900}, {0, 0}}, std::nullopt},
        MouseCase{"PreviewNeverEnds", false, 0, {{50, 50}, {150, 150}, {0, 0}}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// The saver keeps the reference across windows: the second window's first report, 151 against 100,
// is 51 away and ends the run at once instead of setting a new reference.
TEST_F(SaverCreation, TheMouseReferenceOutlivesTheWindow) {
  WriteRunCount(1);
  OpenSaver& saver = MakeApp();
  const WindowHandle first = saver.CreateSaverWindow();
  windows.SendMessage(first, Msg::MouseMove, 0, platform::MakeLParam(100, 100));
  windows.DestroyWindow(first);
  const WindowHandle second = saver.CreateSaverWindow();
  windows.SendMessage(second, Msg::MouseMove, 0, platform::MakeLParam(151, 100));
  EXPECT_FALSE(windows.IsWindow(second)) << "measured from the first window's reference";
}

// DrawFrameIfDue at clock readings after the last drawn frame.
TEST_F(SaverCreation, FramesComeOnlyMoreThanTenMillisecondsApart) {
  WriteRunCount(1);
  OpenSaver& saver = MakeApp();
  saver.CreateSaverWindow();
  struct Step {
    std::int64_t now;
    int framesAfter;
  };
  // A frame needs now - LastFrameTime > 10, starting from 0: 10 draws nothing, 11 draws, 21 (10
  // later) does not, 22 draws, the repeated 22 does not, 500 draws, 510 does not, 511 draws.
  const Step steps[] = {{0, 0},  {10, 0},  {11, 1},  {21, 1}, {22, 2},
                        {22, 2}, {500, 3}, {510, 3}, {511, 4}};
  for (const Step& step : steps) {
    system.nowMs = step.now;
    saver.DrawFrameIfDue();
    EXPECT_EQ(renderer->frames, step.framesAfter) << "at " << step.now << " ms";
  }
  EXPECT_EQ(saver.State().LastFrameTime, 511);
}

// The wait is last + 11 - now, floored at 0: 11 at 100, 1 at 110, 0 at 111 and later.
// DrawFrameIfDue updates last only when it draws, and it returns whether it drew.
TEST(FramePacing, DueOnlyAfterMoreThanTenMilliseconds) {
  std::int64_t last = 100;
  int frames = 0;
  EXPECT_EQ(MillisecondsUntilFrameDue(100, last), 11);
  EXPECT_EQ(MillisecondsUntilFrameDue(110, last), 1);
  EXPECT_FALSE(DrawFrameIfDue(110, last, [&] { ++frames; }));
  EXPECT_EQ(last, 100);
  EXPECT_EQ(MillisecondsUntilFrameDue(111, last), 0);
  EXPECT_EQ(MillisecondsUntilFrameDue(400, last), 0) << "late: due at once";
  EXPECT_TRUE(DrawFrameIfDue(111, last, [&] { ++frames; }));
  EXPECT_EQ(last, 111);
  EXPECT_EQ(frames, 1);
}

}  // namespace
}  // namespace aerolume::host::testing
