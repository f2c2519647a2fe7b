// The configuration window, as the host opens it through the dialog module (ui_loader/ui_module.h):
// the one door into configui/. No dialog-toolkit type appears here, so that the program itself
// never depends on the toolkit through a header.
#pragma once

#include <cstdint>
#include <functional>

#include "settings/settings_folders.h"

namespace aerolume::platform {
class MessageBoxes;
class SystemServices;
}  // namespace aerolume::platform
namespace aerolume::settings {
struct SaverOptions;
}

namespace aerolume::configui {

struct ConfigureServices {
  settings::SettingsFolders folders;  // where the settings files are read and written
  settings::SaverOptions& options;  // the process's options record, reloaded when the window opens
  platform::MessageBoxes& boxes;
  platform::SystemServices& system;  // the clock and the web pages
  // Told of every presented preview frame: when it was due and when it was presented, in
  // milliseconds since the process started (the frame log).
  std::function<void(std::int64_t due, std::int64_t presented)> framePresented;
};

// Opens the configuration window, runs it modally and returns when it closes (OK or Cancel alike).
// The dialog toolkit must be up. False, after one line on standard error, when the window cannot
// be made.
bool RunConfigureWindow(const ConfigureServices& services);

}  // namespace aerolume::configui
