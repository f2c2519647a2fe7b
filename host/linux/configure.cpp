// The configuration mode on Linux: the window of the dialog module.
#include "configui/configure_window.h"
#include "host/test_screensaver.h"
#include "ui_loader/dialogs.h"

namespace aerolume::host {

void CTestScreensaver::DoConfigure() {
  const configui::ConfigureServices services{
      folders_, options_, services_.boxes, services_.system,
      [this](std::int64_t due, std::int64_t presented) { frameLog_.Record(due, presented); }};
  // The window lives in the dialog module, loaded only now. When it cannot open, one line on
  // standard error says why and the status is 1.
  if (!ui_loader::RunConfigureWindow(services_.environment, services)) exitStatus_ = 1;
}

}  // namespace aerolume::host
