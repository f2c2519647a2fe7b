// A run for a screen-saver daemon on a scripted desktop: where it draws, that it only reads the
// settings, what ends it (and what must not), and the ids it refuses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/host/saver_fixture.h"

namespace aerolume::host::testing {
namespace {

// The id a daemon hands over for its own window.
constexpr WindowHandle kDaemonWindow = 0x2a00005;
constexpr int kRunaway = 5000;  // queue looks after which a run that should have ended is stopped

class HackRunTest : public SaverFixture {
 protected:
  HackRunTest() {
    // 32 on disk makes this the 33rd start, where a saver run would ask for a vote. Any prompt or
    // write of the count would therefore show.
    WriteRunCount(32);
    // Snapshots of the options text and of the data folder's listing, compared after each run.
    optionsBefore = settings::testing::ReadText(folder.PathOf("options.xml"));
    listingBefore = settings::testing::Listing(folder.DataDir());
  }

  // Calls step on every queue look with the look's number, after moving the clock on; stops a
  // run that does not end by itself.
  void Script(std::function<void(int)> step) {
    // Each look moves the fake clock 11 ms. Past kRunaway the test fails and termination is
    // requested, so the run and the test still end.
    windows.onPeek = [this, step = std::move(step)](int look) {
      system.nowMs += 11;
      if (look > kRunaway) {
        ADD_FAILURE() << "the run did not end";
        system.terminationRequested = true;
        return;
      }
      step(look);
    };
  }
  int Run(WindowHandle target) {
    // Cleared so an earlier run's message cannot pass as this run's. RunHack returns the exit
    // status.
    error.clear();
    return app->RunHack(target, error);
  }
  // Nothing written: not the count, not the options, no temporary file.
  void ExpectSettingsUntouched() {
    EXPECT_EQ(settings::testing::ReadText(folder.PathOf("options.xml")), optionsBefore);
    EXPECT_EQ(settings::testing::Listing(folder.DataDir()), listingBefore);
  }

  std::string optionsBefore, listingBefore, error;
};

TEST_F(HackRunTest, DrawsInAChildOfTheDaemonsWindowAndOnlyReadsTheSettings) {
  // A visible 1280 x 800 window that belongs to another program.
  windows.AddForeignWindow(kDaemonWindow, true, 1280, 800);
  MakeApp();
  Script([&](int look) {
    // The daemon's signal arrives at look 40.
    if (look == 40) system.terminationRequested = true;
  });
  EXPECT_EQ(Run(kDaemonWindow), 0);
  EXPECT_EQ(error, "");

  ASSERT_EQ(windows.created.size(), 1u);
  const WindowHandle child = windows.created[0];
  const auto& made = windows.windows[child];
  EXPECT_TRUE(made.hack);
  EXPECT_FALSE(made.fullScreen);
  EXPECT_EQ(made.parent, kDaemonWindow);
  EXPECT_EQ(made.visual, RecordingRenderer::kVisual)
      << "a child of the GL visual, whatever the daemon's visual";
  // The exact order of setup, with the viewport sized to the daemon's window, 1280 x 800.
  EXPECT_EQ(renderer->calls,
            (std::vector<std::string>{"ChooseVisual", "SetupPixelFormat", "CreateContext",
                                      "InitRenderer", "ResizeViewport 1280x800"}));
  // Over 30 frames in 40 looks: the loop draws almost every pass.
  EXPECT_GT(renderer->frames, 30);
  EXPECT_EQ(windows.destroyed, std::vector<WindowHandle>{child}) << "its window closed at the end";
  EXPECT_FALSE(app->Active());
  // Nothing a desktop user would meet: no box, no prompt, no input taken, no saver flag.
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(windows.yielded.empty());
  EXPECT_EQ(windows.FullScreenWindowHoldingInput(), 0u);
  EXPECT_TRUE(system.runningFlagCalls.empty());
  EXPECT_TRUE(system.openedUrls.empty());
  ExpectSettingsUntouched();
}

TEST_F(HackRunTest, InputNeverEndsItNorShowsThePrompts) {
  windows.AddForeignWindow(kDaemonWindow, true);
  MakeApp();
  // -1 until look 14 records the count after all the input.
  int framesAtInput = -1;
  Script([&](int look) {
    const WindowHandle child = windows.LastCreated();
    // A key, a click, then two moves, the second jumping 499 pixels on each axis; none of them may
    // end a hack run.
    if (look == 10) windows.Post(child, Msg::KeyDown);
    if (look == 11) windows.Post(child, Msg::LButtonDown);
    if (look == 12) windows.Post(child, Msg::MouseMove, 0, platform::MakeLParam(1, 1));
    if (look == 13) windows.Post(child, Msg::MouseMove, 0, platform::MakeLParam(500, 500));
    if (look == 14) framesAtInput = renderer->frames;
    if (look == 60) system.terminationRequested = true;
  });
  EXPECT_EQ(Run(kDaemonWindow), 0);
  // More than 20 further frames between look 14 and look 60.
  EXPECT_GT(renderer->frames, framesAtInput + 20) << "still drawing after the input";
  EXPECT_TRUE(boxes.shown.empty());
}

// What happens to the daemon's window, and whether the run must end then.
enum class WindowFate { Destroyed, HiddenThenShown };
struct FateCase {
  const char* name;
  WindowFate fate;
};
void PrintTo(const FateCase& c, std::ostream* out) { *out << c.name; }

class HackRunFate : public HackRunTest, public ::testing::WithParamInterface<FateCase> {};

TEST_P(HackRunFate, EndsOnlyWithTheWindowNeverOnItsOwn) {
  windows.AddForeignWindow(kDaemonWindow, true);
  MakeApp();
  // Indexed by look. Step is called only up to kRunaway, so every index it writes exists.
  std::vector<int> framesAt(kRunaway + 2, -1);
  int lastLook = 0;
  Script([&](int look) {
    framesAt[look] = renderer->frames;
    lastLook = look;
    if (GetParam().fate == WindowFate::Destroyed) {
      // Destroyed at look 30, and the run must end by look 31.
      if (look == 30) windows.DestroyFromOutside(kDaemonWindow);
    } else {
      // Hidden for looks 30 to 60, then the signal ends it at look 90.
      if (look == 30) windows.windows[kDaemonWindow].visible = false;
      if (look == 60) windows.windows[kDaemonWindow].visible = true;
      if (look == 90) system.terminationRequested = true;
    }
  });
  EXPECT_EQ(Run(kDaemonWindow), 0);
  EXPECT_EQ(error, "");
  if (GetParam().fate == WindowFate::Destroyed) {
    EXPECT_LE(lastLook, 31) << "ended on the pass after";
  } else {
    // A daemon restarts a saver that ends while its window lives: hiding only pauses it.
    EXPECT_GE(lastLook, 90) << "ended while its window was only hidden";
    // Frames at looks 33 and 58 are equal. Between looks 62 and 89 the count rises.
    EXPECT_EQ(framesAt[58], framesAt[33]) << "no frames while hidden";
    EXPECT_GT(framesAt[89], framesAt[62]) << "drawing again once shown";
  }
  ExpectSettingsUntouched();
}

INSTANTIATE_TEST_SUITE_P(Fates, HackRunFate,
                         ::testing::Values(FateCase{"Destroyed", WindowFate::Destroyed},
                                           FateCase{"HiddenThenShown",
                                                    WindowFate::HiddenThenShown}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HackRunTest, ASignalDuringAWaitEndsItOnThePassAfterAndOneBeforeTheWindowMakesNone) {
  windows.AddForeignWindow(kDaemonWindow, true);
  // The fake waits read the same clock, so they record the length each wait asked for.
  windows.clockMs = &system.nowMs;
  MakeApp();
  windows.onWait = [&](int wait) {
    // The signal lands inside a wait. Six waits in all show that no later wait followed.
    if (wait == 5) system.terminationRequested = true;
  };
  EXPECT_EQ(Run(kDaemonWindow), 0);
  EXPECT_EQ(windows.waits.size(), 6u) << "no wait after the one the signal cut short";
  EXPECT_FALSE(windows.IsWindow(windows.LastCreated()));

  // A second run with the signal already set must not create its window at all.
  windows.created.clear();
  system.terminationRequested = true;
  EXPECT_EQ(Run(kDaemonWindow), 0);
  EXPECT_TRUE(windows.created.empty());
}

TEST_F(HackRunTest, MonitorPowerPausesItUntilThePaintAfter) {
  windows.AddForeignWindow(kDaemonWindow, true);
  windows.clockMs = &system.nowMs;
  MakeApp();
  windows.onWait = [&](int wait) {
    const WindowHandle child = windows.LastCreated();
    // The power message comes at wait 3 and the paint at wait 6, both posted to the saver's own
    // child window.
    if (wait == 3) windows.Post(child, Msg::SysCommand, platform::kScMonitorPower, 1);
    if (wait == 6) windows.Post(child, Msg::Paint);
    if (wait == 9) system.terminationRequested = true;
  };
  EXPECT_EQ(Run(kDaemonWindow), 0);
  // Eleven-millisecond frame waits, then idle-length waits while paused. After the paint the first
  // wait is 0 and the 11 ms waits return.
  const std::vector<std::int64_t> expected = {11,          11,          11,
                                              11,                        // the power message comes
                                              kIdleWaitMs, kIdleWaitMs,  // paused
                                              kIdleWaitMs,               // the paint comes
                                              0,           11,          11};  // resumed
  EXPECT_EQ(windows.waits, expected);
}

TEST_F(HackRunTest, OnTheRootWindowItCoversTheScreenWithASkyPerMonitor) {
  windows.screen = {2560, 800};
  // Two 1280 x 800 monitors side by side, at x = 0 and x = 1280, on a 2560 x 800 screen.
  windows.monitors = {{0, 0, 1280, 800, true}, {1280, 0, 1280, 800, false}};
  MakeApp();
  Script([&](int look) {
    if (look == 10) system.terminationRequested = true;
  });
  // Target 0 is the root window.
  EXPECT_EQ(Run(0), 0);
  ASSERT_EQ(windows.created.size(), 1u);
  EXPECT_EQ(windows.windows[windows.created[0]].parent, platform::FakeWindowSystem::kRoot);
  ASSERT_GE(renderer->calls.size(), 5u);
  // The viewport gets the whole screen followed by each monitor's rectangle as width x height + x
  // + y.
  EXPECT_EQ(renderer->calls[4], "ResizeViewport 2560x800 1280x800+0+0 1280x800+1280+0");
  ExpectSettingsUntouched();
}

struct RefusalCase {
  const char* name;
  WindowHandle target;
  bool display;
  const char* error;
};
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class HackRunRefusal : public HackRunTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(HackRunRefusal, EndsAtOnceWithStatusOneAndSaysWhy) {
  const RefusalCase& c = GetParam();
  // A root of 0 stands for a display that cannot be opened.
  if (!c.display) windows.root = 0;
  MakeApp();
  Script([](int) {});
  EXPECT_EQ(Run(c.target), 1);
  EXPECT_EQ(error, c.error);
  EXPECT_TRUE(windows.created.empty());
  // The refusal comes before any loop, so the queue is never looked at.
  EXPECT_EQ(windows.peekCount, 0) << "no loop ran";
  EXPECT_TRUE(boxes.shown.empty());
}

// 0x3e7 is not among the fake's windows, and the message names it in WindowIdText's hex form. The
// root target also needs the display.
INSTANTIATE_TEST_SUITE_P(
    Refusals, HackRunRefusal,
    ::testing::Values(RefusalCase{"NoSuchWindow", 0x3e7, true, "window 0x3e7 does not exist"},
                      RefusalCase{"NoDisplay", kDaemonWindow, false, "cannot open the X display"},
                      RefusalCase{"NoDisplayForTheRoot", 0, false, "cannot open the X display"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace aerolume::host::testing
