// The saver window's procedure, its creation sequence and the input rules that end the saver.
#include "host/saver_window.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "host/data_folder.h"
#include "host/test_screensaver.h"
#include "settings/options_file.h"

namespace aerolume::host {

using platform::Msg;
using platform::WindowHandle;
using platform::WindowMessage;

bool MouseMoveEndsSaver(MousePoint& mouseStart, int x, int y) {
  if (mouseStart.x == -1 || mouseStart.y == -1) {
    mouseStart = {x, y};
    return false;
  }
  return std::abs(mouseStart.x - x) > 50 || std::abs(mouseStart.y - y) > 50;
}

std::vector<render::ViewportArea> MonitorViewports(
    const std::vector<platform::MonitorArea>& monitors, int width, int height) {
  std::vector<render::ViewportArea> areas;
  for (const platform::MonitorArea& m : monitors) {
    // The window sits at the screen's origin: screen and window pixels are the same.
    const int left = std::max(m.x, 0), top = std::max(m.y, 0);
    const int right = std::min(m.x + m.width, width), bottom = std::min(m.y + m.height, height);
    if (right > left && bottom > top) areas.push_back({left, top, right - left, bottom - top});
  }
  // One area filling the window is the window itself.
  if (areas.size() == 1 && areas[0].x == 0 && areas[0].y == 0 && areas[0].width == width &&
      areas[0].height == height) {
    areas.clear();
  }
  return areas;
}

std::string CTestScreensaver::RegisterSaverClass() {
  // X11 has no window classes: registering is only remembered.
  saverState_.ClassRegistered = true;
  return kSaverClassName;
}

WindowHandle CTestScreensaver::MakeSaverWindow(bool fullScreen, WindowHandle parent) {
  RegisterSaverClass();
  const std::uint64_t visual = renderer_ ? renderer_->ChooseVisual() : 0;
  m_hSaverWnd = services_.windows.CreateSaverWindow(
      fullScreen, fullScreen ? 0 : parent, visual,
      [this](const WindowMessage& message) { SaverWindowProc(message); });
  return m_hSaverWnd;
}

WindowHandle CTestScreensaver::MakeHackWindow(WindowHandle target) {
  RegisterSaverClass();
  saverState_.FullScreenMode = false;
  saverState_.DaemonRun = true;
  saverState_.CoversScreen = target == services_.windows.GetRootWindow();
  // The daemons' windows have the default visual (xsecurelock's always): the sky gets a child of
  // the visual the pixel format asks for, as a preview does.
  const std::uint64_t visual = renderer_ ? renderer_->ChooseVisual() : 0;
  m_hSaverWnd = services_.windows.CreateHackWindow(
      target, visual, [this](const WindowMessage& message) { SaverWindowProc(message); });
  return m_hSaverWnd;
}

void CTestScreensaver::SaverWindowProc(const WindowMessage& message) {
  const bool fullScreen = saverState_.FullScreenMode;
  const WindowHandle window = message.window;
  switch (message.message) {
    case Msg::Create: RunCreationSequence(window, fullScreen); break;
    case Msg::Destroy:
      // The cursor comes back with the window's end: on X11 only the saver window hides it.
      if (fullScreen) OnSaverEnd();
      else OnPreviewEnd();
      m_hSaverWnd = 0;
      break;
    case Msg::Size:
      if (renderer_) {
        const int width = platform::LowWord(message.lParam),
                  height = platform::HighWord(message.lParam);
        // A window covering the screen (full screen, or a daemon's run on the root window)
        // covers every monitor and draws the sky on each one.
        renderer_->ResizeViewport(
            width, height,
            fullScreen || saverState_.CoversScreen
                ? MonitorViewports(services_.windows.GetMonitors(), width, height)
                : std::vector<render::ViewportArea>{});
      }
      break;
    case Msg::Activate:
    case Msg::ActivateApp:
    case Msg::NcActivate:
      if (message.wParam == 0) services_.windows.SendMessage(window, Msg::Close);
      break;
    case Msg::Close: services_.windows.DestroyWindow(window); break;
    case Msg::KeyDown:
    case Msg::SysKeyDown:
    case Msg::LButtonDown:
    case Msg::RButtonDown:
    case Msg::MButtonDown:
      if (fullScreen) CloseByUser(window);
      break;
    case Msg::MouseMove:
      if (fullScreen && !options_.IgnoreMouseMove &&
          MouseMoveEndsSaver(saverState_.MouseStart, platform::SignedLowWord(message.lParam),
                             platform::SignedHighWord(message.lParam))) {
        CloseByUser(window);
      }
      break;
    // System commands are swallowed: none reaches the default handling. The default handling of
    // the others: the window paints nothing itself.
    case Msg::SysCommand:
    case Msg::NcDestroy:
    case Msg::Paint:
    case Msg::Other: break;
  }
}

void CTestScreensaver::RunCreationSequence(WindowHandle window, bool fullScreen) {
  // The cursor was hidden with the window (X11 keeps it per window).
  FindDataFolder(services_.keys, services_.boxes, folders_.data);
  settings::LoadOptions(options_, folders_, "options.xml", services_.boxes);
  // The count is never lowered: at the largest value it stays there instead of overflowing.
  if (fullScreen && options_.RunCount < std::numeric_limits<std::int32_t>::max()) {
    options_.RunCount = options_.RunCount + 1;
  }
  // A daemon starts the saver at every activation, on every monitor, and may run it for a
  // locked screen: such runs only read.
  if (!saverState_.DaemonRun) settings::SaveOptions(options_, folders_, "options.xml");
  if (!renderer_) return;
  renderer_->SetupPixelFormat(window);
  renderer_->CreateContext(window);
  renderer_->InitRenderer();
}

void CTestScreensaver::CloseByUser(WindowHandle window) {
  PromptContext prompts{options_,         folders_,          services_.boxes,
                        services_.system, services_.windows, today_};
  ShowClosingPrompts(prompts, window);
  services_.windows.SendMessage(window, Msg::Close);
}

void CTestScreensaver::DrawFrameIfDue() {
  const std::int64_t now = services_.system.MillisecondsSinceStart();
  const bool drawn = host::DrawFrameIfDue(now, saverState_.LastFrameTime, [this] {
    if (renderer_) renderer_->RenderFrame();
  });
  if (drawn) frameLog_.Record(now, services_.system.MillisecondsSinceStart());
}

}  // namespace aerolume::host
