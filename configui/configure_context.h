// What the configuration window, its pages and its live preview share while it is open.
#pragma once

#include "configui/configure_window.h"

namespace aerolume::configui {

struct ConfigureContext {
  const ConfigureServices& services;
  // Set by the Clouds settings page at the end of its set-up, never cleared: until then the
  // window's OK, tab and move handlers, the page's list handlers and the preview do nothing.
  bool pagesReady = false;
};

}  // namespace aerolume::configui
