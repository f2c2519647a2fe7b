// Presents the saver's frames on X11: swaps the GLX buffers of the window drawn into.
#pragma once

#include "render/linux/glx_setup.h"
#include "render/presenter.h"

namespace aerolume::host {

class GlxPresenter final : public render::Presenter {
 public:
  // The window frames go to from now on; none (the default) shows nothing.
  void SetWindow(const render::DeviceContext& dc) { dc_ = dc; }
  void Present() override;

 private:
  render::DeviceContext dc_;
};

}  // namespace aerolume::host
