// aerolume: the screen saver program. The application object comes first, so that the data folder
// and the options are known (and their problems reported) before the mode runs.
//
// A start by a screen-saver daemon (--root, --window-id) is recognised before the mode grammar.
// It is unattended: the daemon stops it with a signal, and every box becomes a line on standard
// error, which the daemon keeps in its log.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "host/hack_command_line.h"
#include "host/linux/glx_saver_renderer.h"
#include "host/run_mode.h"
#include "host/test_screensaver.h"
#include "platform/key_store.h"
#include "platform/message_boxes.h"
#include "platform/standard_error_message_boxes.h"
#include "platform/system_services.h"
#include "platform/termination_signals.h"
#include "platform/x11_window_system.h"
#include "platform/yielding_message_boxes.h"
#include "render/start_log.h"

int main(int argc, char** argv) {
  using namespace aerolume;
  // The time from exec to here is the loading of the program and its libraries.
  render::StartLog startLog;
  startLog.Mark("main");
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const char* windowVariable = std::getenv("XSCREENSAVER_WINDOW");
  const std::optional<host::HackRun> hack = host::ParseHackArguments(
      arguments, windowVariable ? std::optional<std::string_view>(windowVariable) : std::nullopt);
  if (hack) {
    // From the first moment: a daemon may stop the saver while it is still starting.
    platform::CatchTerminationSignals();
    if (!hack->error.empty()) {
      std::fprintf(stderr, "aerolume: %s\n", hack->error.c_str());
      return 1;
    }
  }

  platform::XdgKeyStore keys;
  platform::LinuxSystemServices system;
  platform::X11WindowSystem windows;  // opens the display only when a window is needed
  platform::DesktopMessageBoxes desktopBoxes;
  platform::StandardErrorMessageBoxes daemonBoxes;
  // Every box, the renderer's too, can be answered while the full-screen saver holds the input.
  platform::YieldingMessageBoxes boxes(
      hack ? static_cast<platform::MessageBoxes&>(daemonBoxes) : desktopBoxes, windows);
  // The sky renderer is made once the data folder and the options are known.
  host::CTestScreensaver app({keys, boxes, system, windows}, [&](const std::string& dataFolder,
                                                                 settings::SaverOptions& options) {
    return std::make_unique<host::GlxSaverRenderer>(windows, dataFolder, options, boxes, startLog);
  });
  if (hack) {
    std::string error;
    const int status = app.RunHack(hack->window, error);
    if (status != 0) std::fprintf(stderr, "aerolume: %s\n", error.c_str());
    return status;
  }
  app.InitInstance(host::LoweredCommandLine(argc, argv));
  return app.ExitStatus();
}
