// The configuration window on Windows, as the program opens it in its configure mode: the one door
// into configui/win32/. The window is native Win32, made from the same templates as the Linux
// window's (resources/*.xrc).
#pragma once

#include <string>

#include "configui/configure_window.h"
#include "platform/system_services.h"

namespace aerolume::configui {

// Opens the configuration window, owned by owner (the Display settings' window of "/c:HWND"; 0, or
// a handle that is no window, for none), runs it modally and returns when it closes, OK or Cancel
// alike. frameDump names the file the live preview's frames are dumped to (AEROLUME_FRAME_DUMP),
// empty for none. False, after one line on standard error, when the window cannot be made.
bool RunConfigureWindow(const ConfigureServices& services, platform::WindowHandle owner,
                        const std::string& frameDump);

}  // namespace aerolume::configui
