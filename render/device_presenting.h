// The part of the frame routine that is the window system's: applying the chosen pixel format to
// the device context (Renderer::SetupPixelFormat, in linux/ and win32/) and presenting a finished
// frame on it.
#pragma once

#include "render/gl_setup.h"

namespace aerolume::render {

// Presents the back buffer of dc's window; nothing for a device context without a window (a host
// that presents through the renderer's present hook).
void PresentToDevice(const DeviceContext& dc);

}  // namespace aerolume::render
