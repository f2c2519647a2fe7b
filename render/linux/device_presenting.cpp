#include "render/device_presenting.h"

#include "platform/message_boxes.h"
#include "render/renderer.h"

// Last: Xlib's macros (None, Status) clash with names in the headers above.
#include <GL/glx.h>

namespace aerolume::render {

void Renderer::SetupPixelFormat(const DeviceContext& dc,
                                const std::optional<PixelFormatChoice>& choice) {
  dc_ = dc;
  accumAvailable_ = render::SetupPixelFormat(dc, choice, boxes_);
}

void PresentToDevice(const DeviceContext& dc) {
  if (dc.display != nullptr && dc.drawable != 0) glXSwapBuffers(dc.display, dc.drawable);
}

}  // namespace aerolume::render
