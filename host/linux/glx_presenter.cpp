/*
 * Swaps the GLX buffers of the window last given; without one it does nothing.
 */
#include "host/linux/glx_presenter.h"

#include <GL/glx.h>

namespace aerolume::host {

void GlxPresenter::Present() {
  if (dc_.display != nullptr && dc_.drawable != 0) glXSwapBuffers(dc_.display, dc_.drawable);
}

}  // namespace aerolume::host
