// Windows and the message queue on Win32, behind the same WindowSystem as X11's.
//
// The saver window is of the class "TestScreensaverClass": full screen, a topmost WS_POPUP over
// the whole virtual screen (every monitor), the cursor hidden while it lives; as a preview, a
// WS_CHILD filling the parent's client area (the Display settings' window of /p, another process's
// window). Real Windows messages are translated into the small Msg set for the window's
// procedure, and the ones the saver handles are answered 0 as a screen saver's window procedure
// answers them; the rest go to DefWindowProc. WM_SETCURSOR hides the cursor over the full-screen
// window. The test window is of the class "ScreensaverPreviewHelperClass", painted black.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/window_system.h"

namespace aerolume::platform {

class Win32WindowSystem final : public WindowSystem {
 public:
  Win32WindowSystem();
  ~Win32WindowSystem() override;
  Win32WindowSystem(const Win32WindowSystem&) = delete;
  Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

  ScreenSize GetScreenSize() override;
  // In pixels from the virtual screen's top left corner, where the full-screen window starts.
  std::vector<MonitorArea> GetMonitors() override;
  WindowHandle CreateSaverWindow(bool fullScreen, WindowHandle parent, std::uint64_t visual,
                                 WindowProc proc) override;
  // The screen-saver daemons are X11's: no such window here.
  WindowHandle CreateHackWindow(WindowHandle, std::uint64_t, WindowProc) override { return 0; }
  WindowHandle GetRootWindow() override;
  // x and y as GetMonitors gives them.
  WindowHandle CreateTestWindow(const std::string& title, int x, int y, int width,
                                int height) override;
  void ShowWindow(WindowHandle window) override;
  bool IsWindow(WindowHandle window) override;
  bool IsWindowVisible(WindowHandle window) override;
  std::optional<WindowMessage> PeekMessage(WindowHandle only = 0) override;
  void WaitForMessage(std::int64_t timeoutMs, WindowHandle only = 0) override;
  // The message last taken by PeekMessage is translated and dispatched as Windows gave it; any
  // other is sent to its window.
  void DispatchMessage(const WindowMessage& message) override;
  void PostMessage(WindowHandle window, Msg message, std::int64_t wParam = 0,
                   std::int64_t lParam = 0) override;
  void SendMessage(WindowHandle window, Msg message, std::int64_t wParam = 0,
                   std::int64_t lParam = 0) override;
  void DestroyWindow(WindowHandle window) override;
  WindowHandle FullScreenWindowHoldingInput() override;
  // The cursor shows again for the box; the box itself comes above the window (MB_TOPMOST).
  void YieldToDialog(WindowHandle window) override;

  // The Windows message for one of ours, and back (Msg::Other for the rest).
  static unsigned WindowsMessage(Msg message);
  static Msg FromWindowsMessage(unsigned message);

  struct SaverWindow;  // a saver window's procedure and kind (win32_window_system.cpp)

 private:
  // Records of windows that are gone are dropped between messages, never while a procedure of
  // theirs may still run.
  void ForgetDestroyedWindows();

  std::map<WindowHandle, std::unique_ptr<SaverWindow>> windows_;
  struct PeekedMessage;
  std::unique_ptr<PeekedMessage> peeked_;
};

}  // namespace aerolume::platform
