// Boxes shown while a full-screen saver holds the keyboard and pointer: the saver yields before the
// box, and the answered box ends the run; other boxes are shown as they are.
#include "platform/yielding_message_boxes.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fakes/fake_window_system.h"
#include "platform/fakes/recording_message_boxes.h"

namespace aerolume::platform {
namespace {

// Records, as each box is shown, whether a full-screen window still held the input then.
class WatchingBoxes final : public MessageBoxes {
 public:
  explicit WatchingBoxes(WindowSystem& windows) : windows_(windows) {}
  std::vector<WindowHandle> holderAtShow;
  Answer Show(const std::string&, const std::string&, Buttons buttons, Icon) override {
    holderAtShow.push_back(windows_.FullScreenWindowHoldingInput());
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
  }

 private:
  WindowSystem& windows_;
};

class YieldingBoxes : public ::testing::Test {
 protected:
  FakeWindowSystem windows;
  WatchingBoxes shown{windows};
  YieldingMessageBoxes boxes{shown, windows};
};

TEST_F(YieldingBoxes, ABoxAboveAFullScreenSaverComesAfterTheYieldAndEndsTheRun) {
  const WindowHandle saver = windows.CreateSaverWindow(true, 0, 0, [](const WindowMessage&) {});
  ASSERT_EQ(windows.FullScreenWindowHoldingInput(), saver);

  EXPECT_EQ(boxes.Show("/data/sky/scene.xml", "Error opening file for reading", Buttons::YesNo),
            Answer::No)
      << "the answer is the box's";
  EXPECT_EQ(windows.yielded, std::vector<WindowHandle>{saver});
  EXPECT_EQ(shown.holderAtShow, std::vector<WindowHandle>{0}) << "the input was given up first";
  ASSERT_EQ(windows.queue.size(), 1u);
  EXPECT_EQ(windows.queue[0].window, saver);
  EXPECT_EQ(windows.queue[0].message, Msg::Activate);
  EXPECT_EQ(windows.queue[0].wParam, 0) << "as a loss of activation";

  // A second box of the same build: the saver has yielded already and the run is ending.
  boxes.Show("/data/sky/back.jpg", "Unable to load JPG File!");
  EXPECT_EQ(windows.yielded.size(), 1u);
  EXPECT_EQ(windows.queue.size(), 1u);
}

TEST_F(YieldingBoxes, BoxesWithoutAFullScreenSaverHoldingInputAreShownAsTheyAre) {
  windows.AddForeignWindow(77, true);
  // Without any window, in a preview, and while the full-screen window is being made.
  boxes.Show("Error", "Registry not found! Please reinstall Aerolume Screen Saver");
  windows.CreateSaverWindow(false, 77, 0, [this](const WindowMessage& m) {
    if (m.message == Msg::Create) boxes.Show("Error", "SetPixelFormat error");
  });
  windows.CreateSaverWindow(true, 0, 0, [this](const WindowMessage& m) {
    if (m.message == Msg::Create) boxes.Show("Error", "SetPixelFormat error");
  });
  EXPECT_EQ(shown.holderAtShow.size(), 3u);
  EXPECT_TRUE(windows.yielded.empty());
  EXPECT_TRUE(windows.queue.empty()) << "nothing ends the run";
}

}  // namespace
}  // namespace aerolume::platform
