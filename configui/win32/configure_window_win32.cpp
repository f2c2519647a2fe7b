#include "configui/win32/configure_window_win32.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>

#include "configui/win32/configure_dialog.h"

namespace aerolume::configui {

bool RunConfigureWindow(const ConfigureServices& services, platform::WindowHandle owner,
                        const std::string& frameDump) {
  INITCOMMONCONTROLSEX controls{sizeof controls,
                                ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
  ::InitCommonControlsEx(&controls);
  HWND ownerWindow = reinterpret_cast<HWND>(owner);
  if (ownerWindow != nullptr && !::IsWindow(ownerWindow)) ownerWindow = nullptr;
  // Destroyed on the way out, after its window: the preview releases its sky with the window.
  CConfigure window(services, frameDump);
  if (!window.Run(ownerWindow)) {
    std::fputs("aerolume: cannot open the configuration window: its templates are missing\n",
               stderr);
    return false;
  }
  return true;
}

}  // namespace aerolume::configui
