// What a saver window asks of the sky renderer, in the order it asks. The program's own is
// GlxSaverRenderer; tests record the calls instead of drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/system_services.h"
#include "render/viewport_layout.h"

namespace aerolume::host {

class SaverRenderer {
 public:
  virtual ~SaverRenderer() = default;

  // Runs before the window exists: the visual it must be created with (0: the default one).
  virtual std::uint64_t ChooseVisual() = 0;
  // The creation sequence, in this order: the pixel format, a GL context made current, the
  // renderer's one-time set-up.
  virtual void SetupPixelFormat(platform::WindowHandle window) = 0;
  virtual void CreateContext(platform::WindowHandle window) = 0;
  virtual void InitRenderer() = 0;

  // The client size, and the areas of it to draw the sky in, one per monitor (empty: the whole
  // client is the one viewport).
  virtual void ResizeViewport(int width, int height,
                              const std::vector<render::ViewportArea>& areas) = 0;
  // Draws and presents one frame.
  virtual void RenderFrame() = 0;
};

}  // namespace aerolume::host
