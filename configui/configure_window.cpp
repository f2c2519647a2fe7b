#include "configui/configure_window.h"

#include <cstdio>

#include "configui/configure_dialog.h"
#include "configui/resources.h"

namespace aerolume::configui {

bool RunConfigureWindow(const ConfigureServices& services) {
  if (!LoadResources()) {
    std::fputs(
        "aerolume: cannot open the configuration window: its built-in templates are damaged\n",
        stderr);
    return false;
  }
  // Destroyed on the way out, so that the preview releases its sky while its context lives.
  CConfigure window(services);
  window.ShowModal();
  return true;
}

}  // namespace aerolume::configui
