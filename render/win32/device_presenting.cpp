// On Windows the host sets the WGL pixel format itself (render/win32/wgl_setup.h) before the
// renderer is told what it got, and presents with SwapBuffers through the present hook.
#include "render/device_presenting.h"

#include "render/renderer.h"

namespace aerolume::render {

void Renderer::SetupPixelFormat(const DeviceContext& dc,
                                const std::optional<PixelFormatChoice>& choice) {
  dc_ = dc;
  accumAvailable_ = choice && choice->accumAvailable;
}

void PresentToDevice(const DeviceContext&) {}

}  // namespace aerolume::render
