// Aerolume.scr: the screen saver as Windows starts it (/s, /p HWND, /c, /a). The application
// object comes first, so that the data folder and the options are known (and their problems
// reported) before the mode runs. A GUI program: no console window.
#include <windows.h>

#include <memory>
#include <string>

#include "host/run_mode.h"
#include "host/test_screensaver.h"
#include "host/win32/wgl_saver_renderer.h"
#include "platform/win32/registry_key_store.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_message_boxes.h"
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
  render::StartLog startLog;
  startLog.Mark("main");
  platform::RegistryKeyStore keys;
  platform::Win32SystemServices system;
  platform::Win32WindowSystem windows;
  platform::Win32MessageBoxes desktopBoxes;
  platform::YieldingMessageBoxes boxes(desktopBoxes, windows);
  host::CTestScreensaver app({keys, boxes, system, windows}, [&](const std::string& dataFolder,
                                                                 settings::SaverOptions& options) {
    return std::make_unique<host::WglSaverRenderer>(dataFolder, options, boxes, startLog);
  });
  app.InitInstance(LoweredArguments(commandLine));
  return app.ExitStatus();
}
