// The configuration mode on Linux: the window of the dialog module.
#include <cstdio>

#include "configui/configure_window.h"
#include "host/test_screensaver.h"
#include "platform/message_boxes.h"
#include "platform/ui_module.h"

namespace aerolume::host {

void CTestScreensaver::DoConfigure() {
  const configui::ConfigureServices services{
      dataFolder_, options_, services_.boxes, services_.system,
      [this](std::int64_t due, std::int64_t presented) { frameLog_.Record(due, presented); }};
  // The window lives in the dialog module, loaded only now. When it cannot open, one line on
  // standard error says why and the status is 1.
  if (!platform::DisplayForDialogs()) {
    std::fputs("aerolume: cannot open the configuration window: no display (is DISPLAY set?)\n",
               stderr);
    exitStatus_ = 1;
    return;
  }
  std::string whyNot;
  const platform::UiModule* ui = platform::LoadUiModule(whyNot);
  if (ui == nullptr) {
    std::fprintf(stderr, "aerolume: cannot open the configuration window: %s\n", whyNot.c_str());
    exitStatus_ = 1;
    return;
  }
  if (!ui->runConfigureWindow(services)) exitStatus_ = 1;
}

}  // namespace aerolume::host
