// The configuration mode on Windows: the native configuration window, owned by the window of
// "/c:HWND" when the Display settings pass one.
#include "configui/win32/configure_window_win32.h"
#include "host/test_screensaver.h"
#include "platform/environment.h"

namespace aerolume::host {

void CTestScreensaver::DoConfigure() {
  const configui::ConfigureServices services{
      folders_, options_, services_.boxes, services_.system,
      [this](std::int64_t due, std::int64_t presented) { frameLog_.Record(due, presented); }};
  if (!configui::RunConfigureWindow(services, configureOwner_, services_.environment.frameDump)) {
    exitStatus_ = 1;
  }
}

}  // namespace aerolume::host
