/*
 * Dumps, then swaps each frame, once a device context is set.
 */
#include "host/win32/wgl_presenter.h"

namespace aerolume::host {

void WglPresenter::Present() {
  if (dc_ == nullptr) return;
  frameDump_.BeforePresent(width_, height_);
  ::SwapBuffers(dc_);
}

}  // namespace aerolume::host
