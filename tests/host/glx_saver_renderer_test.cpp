// The GLX renderer behind a saver window on a real X server and Mesa (run under
// tests/support/with-xvfb): a preview's window destroyed, with its parent, by another program while
// the sky is drawn in it.
//
// The loop learns of the destruction only from the events it reads after a frame, so a frame can
// start in a window that has already gone. Mesa's software loader then reads the window's size,
// fails, goes on with an uninitialised one and corrupts the heap (about one preview in 30 ended
// with "free(): invalid next size"). Such a frame must end the run before Mesa goes on. Each case
// runs in a process of its own, since its outcome is the end of the process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/linux/glx_saver_renderer.h"
#include "platform/fakes/recording_message_boxes.h"
#include "platform/linux/x11_window_system.h"
#include "render/start_log.h"
#include "settings/saver_options.h"
#include "settings/settings_folders.h"

// Last: Xlib's macros (None, Status) clash with names in the headers above.
#include <X11/Xlib.h>

namespace aerolume::host {
namespace {

using platform::Msg;
using platform::WindowHandle;
using platform::WindowMessage;

// Exit statuses of a case's process that show what went wrong.
constexpr int kNoDisplay = 2;
constexpr int kNoWindow = 3;
constexpr int kDrewIntoTheLostWindow = 4;

// Draws two frames in a preview of a 152 x 112 window of another program, and destroys that
// window between them as its program would. Returns only if the second frame was drawn.
void DrawAfterTheParentWent() {
  Display* other = XOpenDisplay(nullptr);
  if (!other) std::exit(kNoDisplay);
  const Window parent =
      XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 152, 112, 0, 0, 0);
  XMapWindow(other, parent);
  XSync(other, False);

  platform::X11WindowSystem windows;
  platform::RecordingMessageBoxes boxes;  // the sky list is missing: its box is only recorded
  settings::SaverOptions options;
  render::StartLog startLog;
  const settings::SettingsFolders folders{"/nonexistent/aerolume-data/"};
  GlxSaverRenderer renderer(windows, folders, options, boxes, startLog);
  // The creation sequence as the saver window runs it.
  const WindowHandle child = windows.CreateSaverWindow(
      false, parent, renderer.ChooseVisual(), [&](const WindowMessage& m) {
        if (m.message == Msg::Create) {
          renderer.SetupPixelFormat(m.window);
          renderer.CreateContext(m.window);
          renderer.InitRenderer();
        } else if (m.message == Msg::Size) {
          renderer.ResizeViewport(platform::LowWord(m.lParam), platform::HighWord(m.lParam), {});
        }
      });
  if (!child) std::exit(kNoWindow);
  renderer.RenderFrame();

  XDestroyWindow(other, parent);
  XSync(other, False);  // gone on the server; no event about it has been read yet
  renderer.RenderFrame();
}

TEST(GlxSaverRendererDeathTest, AFrameInAPreviewWhoseParentWentEndsTheRunBeforeMesaDrawsIntoIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no X connection shared
  EXPECT_EXIT(
      {
        DrawAfterTheParentWent();
        std::exit(kDrewIntoTheLostWindow);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace aerolume::host
