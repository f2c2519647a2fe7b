// A plain X window with the renderer's chosen pixel format and a current GL context, for the
// tools that draw skies outside the saver (snapshots, benchmarks); it presents the renderer's
// frames by swapping its buffers. Any X display serves, Xvfb too.
#pragma once

#include <optional>
#include <string>

#include "render/linux/glx_setup.h"
#include "render/presenter.h"

namespace aerolume::tools {

class GlWindow final : public render::Presenter {
 public:
  GlWindow() = default;
  ~GlWindow() override;
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Opens $DISPLAY, runs the pixel-format chain, creates and maps a width x height window with
  // the chosen visual and makes a context current on it. Empty on success, otherwise the reason.
  std::string Open(int width, int height);

  render::DeviceContext Dc() const { return {display_, window_}; }
  const std::optional<render::PixelFormatChoice>& Choice() const { return choice_; }
  void Present() override;

 private:
  Display* display_ = nullptr;
  unsigned long window_ = 0;
  unsigned long colormap_ = 0;
  std::optional<render::PixelFormatChoice> choice_;
  GLXContext context_ = nullptr;
};

}  // namespace aerolume::tools
