/*
 * Runs the screen saver's modes over the window and system services: InitInstance picks the mode,
 * and each run loop draws through the frame hooks, drains waiting messages, then sleeps until a
 * frame is due or for at most kIdleWaitMs. The full-screen loop ends only when VerifyPassword
 * agrees. The preview and daemon loops end when their windows go, and they share
 * DispatchPreviewMessages and its drawing flag.
 */
#include "host/screensaver_app.h"

#include "host/hack_command_line.h"
#include "platform/system_services.h"

namespace aerolume::host {

using platform::Msg;
using platform::WindowHandle;

bool CScreensaverApp::InitInstance(std::string_view loweredCommandLine) {
  const RunMode mode = SelectRunMode(loweredCommandLine);
  services_.system.SetScreenSaverRunning(true);
  switch (mode) {
    case RunMode::ModeFullScreen: RunSaver(); break;
    case RunMode::ModeConfigure:
      configureOwner_ = ConfigureOwnerFrom(loweredCommandLine);
      DoConfigure();
      break;
    case RunMode::ModeChangePassword: ChangePassword(); break;
    case RunMode::ModeTestPreview: {
      // The test preview makes its own parent window and destroys it afterwards; if none could be
      // made, RunPreview gets a null handle and returns at once.
      const WindowHandle window = CreatePreviewTestWindow();
      RunPreview(window);
      if (window) services_.windows.DestroyWindow(window);
      break;
    }
    case RunMode::ModePreview: RunPreview(PreviewParentFrom(loweredCommandLine)); break;
  }
  services_.system.SetScreenSaverRunning(false);
  return false;
}

void CScreensaverApp::RunSaver() {
  platform::WindowSystem& windows = services_.windows;
  const WindowHandle window = CreateSaverWindow();
  // Without a window the saver ends at once: no password is asked and no end hook runs.
  if (!window) return;
  bool powerOff = false;
  services_.system.SetScreenSaverRunning(true);
  for (;;) {
    // A closed window or a switched-off monitor asks for the password; a refused check keeps the
    // loop running.
    if (powerOff || !windows.IsWindow(window)) {
      if (VerifyPassword(window)) break;
    }
    OnSaverFrame();
    // Once the monitor is off, messages are neither pumped nor waited for, so every pass asks for
    // the password again.
    if (powerOff) continue;
    while (auto message = windows.PeekMessage()) {
      // Only the switch-off request (lParam 2) sets the flag; that message is still dispatched,
      // then the rest of the queue waits.
      if (message->message == Msg::SysCommand && message->wParam == platform::kScMonitorPower &&
          message->lParam == 2) {
        powerOff = true;
      }
      windows.DispatchMessage(*message);
      if (powerOff) break;
    }
    // Sleep until the next frame is due or a message comes, instead of spinning.
    if (!powerOff && windows.IsWindow(window)) windows.WaitForMessage(MillisecondsUntilFrameDue());
  }
  if (windows.IsWindow(window)) windows.SendMessage(window, Msg::Close);
  services_.system.SetScreenSaverRunning(false);
  OnSaverEnd();
}

bool CScreensaverApp::VerifyPassword(WindowHandle window) {
  // On the NT family this check always passes.
  if (services_.system.IsNtFamily()) return true;
  // Old consumer desktops check the password through a system library. A missing verifier lets the
  // saver end: asking again forever would leave the user with no window and no way out.
  const auto verify = services_.system.FindPasswordEntry("PASSWORD.CPL", "VerifyScreenSavePwd");
  if (!verify) return true;
  // Only a return of exactly 1 accepts the password.
  return verify(window) == 1;
}

void CScreensaverApp::RunPreview(WindowHandle parent) {
  platform::WindowSystem& windows = services_.windows;
  bool drawing = true;
  // A null or dead parent ends the preview before any window is made or any hook runs.
  if (!parent || !windows.IsWindow(parent)) return;
  // While the parent is hidden only its messages are pumped, and each wait lasts at most
  // kIdleWaitMs.
  while (windows.IsWindow(parent) && !windows.IsWindowVisible(parent)) {
    while (auto message = windows.PeekMessage(parent)) windows.DispatchMessage(*message);
    windows.WaitForMessage(kIdleWaitMs, parent);
  }
  const WindowHandle child = CreatePreviewWindow(parent);
  if (!child) return;
  while (windows.IsWindow(parent) && windows.IsWindowVisible(parent) && windows.IsWindow(child)) {
    if (drawing) OnPreviewFrame();
    DispatchPreviewMessages(drawing);
    // The parent's hiding or destruction is an event too: it cuts the wait short.
    windows.WaitForMessage(drawing ? MillisecondsUntilFrameDue() : kIdleWaitMs);
  }
  if (windows.IsWindow(child)) windows.SendMessage(child, Msg::Close);
  OnPreviewEnd();
}

void CScreensaverApp::DispatchPreviewMessages(bool& drawing) {
  platform::WindowSystem& windows = services_.windows;
  while (auto message = windows.PeekMessage()) {
    // Any monitor-power request pauses drawing, whatever its lParam; a paint that comes while
    // paused calls OnPreviewResume and restarts drawing. Both messages are still dispatched.
    if (message->message == Msg::SysCommand && message->wParam == platform::kScMonitorPower) {
      drawing = false;
    } else if (message->message == Msg::Paint && !drawing) {
      OnPreviewResume();
      drawing = true;
    }
    windows.DispatchMessage(*message);
  }
}

int CScreensaverApp::RunHack(WindowHandle target, std::string& error) {
  platform::WindowSystem& windows = services_.windows;
  const WindowHandle root = windows.GetRootWindow();
  if (!root) {
    error = "cannot open the X display";
    return 1;
  }
  if (target && !windows.IsWindow(target)) {
    error = "window " + WindowIdText(target) + " does not exist";
    return 1;
  }
  if (!target) target = root;
  const auto endRequested = [this] { return services_.system.TerminationRequested(); };
  // A termination request before the child exists ends the run with status 0 and no end hook.
  if (endRequested()) return 0;
  const WindowHandle child = CreateHackWindow(target);
  if (!child) {
    // A window that went while ours was being made is the run's normal end.
    if (endRequested() || !windows.IsWindow(target)) return 0;
    error = "cannot make a window inside " + WindowIdText(target);
    return 1;
  }
  bool drawing = true;
  while (!endRequested() && windows.IsWindow(child) && windows.IsWindow(target)) {
    // A hidden window is waited for, never left: only its destruction ends the run.
    const bool shown = windows.IsWindowVisible(child);
    if (drawing && shown) OnPreviewFrame();
    DispatchPreviewMessages(drawing);
    // While paused or hidden the wait is capped at kIdleWaitMs, so the loop's checks repeat at
    // least that often.
    windows.WaitForMessage(drawing && shown ? MillisecondsUntilFrameDue() : kIdleWaitMs);
  }
  if (windows.IsWindow(child)) windows.SendMessage(child, Msg::Close);
  OnPreviewEnd();
  return 0;
}

WindowHandle CScreensaverApp::CreatePreviewTestWindow() {
  // A quarter of the primary monitor, centred on it: the whole screen when there is one monitor.
  platform::MonitorArea primary;
  // The last monitor marked primary wins; if none is marked, primary keeps its default value.
  for (const platform::MonitorArea& monitor : services_.windows.GetMonitors()) {
    if (monitor.primary) primary = monitor;
  }
  // Example: a 1920x1080 primary at (0, 0) gives a 480x270 window at (720, 405).
  const int width = primary.width / 4;
  const int height = primary.height / 4;
  const WindowHandle window = services_.windows.CreateTestWindow(
      "Screensaver Preview Test", primary.x + (primary.width - width) / 2,
      primary.y + (primary.height - height) / 2, width, height);
  if (window) services_.windows.ShowWindow(window);
  return window;
}

void CScreensaverApp::ChangePassword() {
  const auto change = services_.system.FindPasswordEntry("MPR.DLL", "PwdChangePasswordA");
  if (change) change(0);
}

}  // namespace aerolume::host
