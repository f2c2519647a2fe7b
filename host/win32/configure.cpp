// The configuration mode on Windows: the dialog is not built for Windows yet, and says so.
#include <cstdio>

#include "host/test_screensaver.h"

namespace aerolume::host {

void CTestScreensaver::DoConfigure() {
  std::fputs("aerolume: the configuration dialog is not built for Windows yet\n", stderr);
  exitStatus_ = 1;
}

}  // namespace aerolume::host
