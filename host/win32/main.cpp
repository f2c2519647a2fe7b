// Aerolume.scr: the screen saver as Windows starts it (/s, /p HWND, /c, /a). The application
// object comes first, so that the data folder and the options are known (and their problems
// reported) before the mode runs. A GUI program: no console window.
#include <windows.h>

#include <memory>
#include <string>

#include "host/run_mode.h"
#include "host/test_screensaver.h"
#include "host/win32/wgl_saver_renderer.h"
#include "platform/desktop_message_boxes.h"
#include "platform/environment.h"
#include "platform/win32/message_box_dialog.h"
#include "platform/win32/registry_key_store.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_system_services.h"
#include "platform/win32/win32_window_system.h"
#include "platform/yielding_message_boxes.h"
#include "render/start_log.h"

namespace {

// The text after the program name in lower case (the mode switches are matched in it).
std::string LoweredArguments(const wchar_t* commandLine) {
  std::wstring lowered = commandLine ? commandLine : L"";
  if (!lowered.empty()) ::CharLowerBuffW(lowered.data(), static_cast<DWORD>(lowered.size()));
  return aerolume::platform::Narrow(lowered);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  using namespace aerolume;
  // The only reading of the environment: everything below is given what it needs of it.
  const platform::Environment environment = platform::ReadEnvironment();
  render::StartLog startLog(environment.startLog);
  startLog.Mark("main");
  platform::RegistryKeyStore keys;
  platform::Win32SystemServices system;
  platform::Win32WindowSystem windows;
  platform::DesktopMessageBoxes desktopBoxes(environment, platform::ShowMessageBoxDialog);
  // Every box, the renderer's too, can be answered while the full-screen saver holds the input.
  platform::YieldingMessageBoxes boxes(desktopBoxes, windows);
  // The sky renderer is made once the data folder and the options are known.
  host::CTestScreensaver app(
      {keys, boxes, system, windows, environment},
      [&](const settings::SettingsFolders& folders, settings::SaverOptions& options) {
        return std::make_unique<host::WglSaverRenderer>(folders, options, boxes, startLog,
                                                        environment.frameDump);
      });
  app.InitInstance(LoweredArguments(commandLine));
  return app.ExitStatus();
}
