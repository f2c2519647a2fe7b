// aerolume: the screen saver program. The application object comes first, so that the data folder
// and the options are known (and their problems reported) before the mode runs.
//
// --help and --version are answered before anything else. A start by a screen-saver daemon
// (--root, --window-id) is recognised next, before the mode grammar. It is unattended: the daemon
// stops it with a signal, and every box becomes a line on standard error, which the daemon keeps
// in its log.
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "host/hack_command_line.h"
#include "host/help_and_version.h"
#include "host/linux/glx_saver_renderer.h"
#include "host/run_mode.h"
#include "host/test_screensaver.h"
#include "platform/environment.h"
#include "platform/linux/linux_system_services.h"
#include "platform/linux/termination_signals.h"
#include "platform/linux/x11_window_system.h"
#include "platform/linux/xdg_key_store.h"
#include "platform/desktop_message_boxes.h"
#include "platform/standard_error_message_boxes.h"
#include "platform/yielding_message_boxes.h"
#include "render/start_log.h"
#include "ui_loader/dialogs.h"

namespace {

// Prints --help's or --version's text; 1, after a line on standard error, when it cannot be
// written (a closed or full standard output).
int AnswerInfoRequest(aerolume::host::InfoRequest request) {
  using aerolume::host::InfoRequest;
  const std::string text =
      request == InfoRequest::Help ? aerolume::host::UsageText() : aerolume::host::VersionText();
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::perror("aerolume: standard output");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace aerolume;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (const std::optional<host::InfoRequest> request = host::FindInfoRequest(arguments))
    return AnswerInfoRequest(*request);
  // The only reading of the environment: everything below is given what it needs of it.
  const platform::Environment environment = platform::ReadEnvironment();
  // The time from exec to here is the loading of the program and its libraries.
  render::StartLog startLog(environment.startLog);
  startLog.Mark("main");
  const std::optional<host::HackRun> hack =
      host::ParseHackArguments(arguments, environment.xscreensaverWindow);
  if (hack) {
    // From the first moment: a daemon may stop the saver while it is still starting.
    platform::CatchTerminationSignals();
    if (!hack->error.empty()) {
      std::fprintf(stderr, "aerolume: %s\n", hack->error.c_str());
      return 1;
    }
  }

  platform::XdgKeyStore keys(environment);
  platform::LinuxSystemServices system;
  platform::X11WindowSystem windows;  // opens the display only when a window is needed
  platform::DesktopMessageBoxes desktopBoxes(environment, ui_loader::DialogBoxes(environment));
  platform::StandardErrorMessageBoxes daemonBoxes;
  // Every box, the renderer's too, can be answered while the full-screen saver holds the input.
  platform::YieldingMessageBoxes boxes(
      hack ? static_cast<platform::MessageBoxes&>(daemonBoxes) : desktopBoxes, windows);
  // The sky renderer is made once the data folder and the options are known.
  host::CTestScreensaver app(
      {keys, boxes, system, windows, environment},
      [&](const settings::SettingsFolders& folders, settings::SaverOptions& options) {
        return std::make_unique<host::GlxSaverRenderer>(windows, folders, options, boxes, startLog);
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
