// The reusable screen-saver framework: start-up mode dispatch and the run loops, with ten hooks
// that a concrete saver supplies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/run_mode.h"
#include "platform/window_system.h"

namespace aerolume::platform {
struct Environment;
class KeyStore;
class MessageBoxes;
class SystemServices;
}  // namespace aerolume::platform

namespace aerolume::host {

// How long a loop sleeps at most while it draws nothing (a hidden parent, a paused preview): the
// monitor's power level and the visibility of a parent's ancestors send no events of their own.
inline constexpr std::int64_t kIdleWaitMs = 250;

// The desktop services the application object works through; fakes in the tests. The environment
// is the one read at the start (platform/environment.h).
struct AppServices {
  platform::KeyStore& keys;
  platform::MessageBoxes& boxes;
  platform::SystemServices& system;
  platform::WindowSystem& windows;
  const platform::Environment& environment;
};

class CScreensaverApp {
 public:
  explicit CScreensaverApp(AppServices services) : services_(services) {}
  virtual ~CScreensaverApp() = default;
  CScreensaverApp(const CScreensaverApp&) = delete;
  CScreensaverApp& operator=(const CScreensaverApp&) = delete;

  // Runs the mode the lowered command line selects, with the saver-running flag on around it.
  // Always false: the process then ends.
  bool InitInstance(std::string_view loweredCommandLine);

  void RunSaver();
  bool VerifyPassword(platform::WindowHandle window);
  void RunPreview(platform::WindowHandle parent);
  platform::WindowHandle CreatePreviewTestWindow();
  void ChangePassword();

  // A run for a screen-saver daemon: the sky in a child of `target` (0: the root window) under
  // the preview's rules, until that window goes or the process is asked to end (see
  // SystemServices::TerminationRequested). It never ends on its own while the window lives: the
  // daemons start a saver that ends by itself again at once. Returns the exit status; with 1,
  // `error` says why (no display, no such window).
  int RunHack(platform::WindowHandle target, std::string& error);

 protected:
  // The hooks, in their fixed order.
  virtual platform::WindowHandle CreateSaverWindow() = 0;
  virtual void OnSaverFrame() = 0;
  virtual void OnSaverEnd() = 0;
  virtual void OnSaverResume() = 0;
  virtual void DoConfigure() = 0;
  virtual platform::WindowHandle CreatePreviewWindow(platform::WindowHandle parent) = 0;
  virtual void OnPreviewFrame() = 0;
  virtual void OnPreviewEnd() = 0;
  virtual void OnPreviewResume() = 0;
  virtual std::string GetMakerName() = 0;

  // Not one of the ten: the window of a daemon's run, a child of `target` (its frames come
  // through OnPreviewFrame, its end through OnPreviewEnd).
  virtual platform::WindowHandle CreateHackWindow(platform::WindowHandle target) = 0;

  // Not a hook: how long the run loops may sleep before the frame hook has a frame to draw.
  virtual std::int64_t MillisecondsUntilFrameDue() = 0;

  AppServices services_;

 private:
  // A preview's or a daemon's run: dispatches every waiting message; the monitor going to sleep
  // stops the drawing, the paint that follows its waking resumes it.
  void DispatchPreviewMessages(bool& drawing);
};

}  // namespace aerolume::host
