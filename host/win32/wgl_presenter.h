// Presents the saver's frames on Windows: SwapBuffers on the device context of the window drawn
// into.
//
// For tests that cannot read the screen, the frames can be dumped (render/win32/frame_dump.h).
#pragma once

#include <windows.h>

#include <string>

#include "render/presenter.h"
#include "render/win32/frame_dump.h"

namespace aerolume::host {

class WglPresenter final : public render::Presenter {
 public:
  // frameDump: the file the dumped frames replace; empty for none.
  explicit WglPresenter(std::string frameDump) : frameDump_(std::move(frameDump)) {}

  // The device context frames go to from now on, and its client size (for the dump); none (the
  // default) shows nothing.
  void SetDeviceContext(HDC dc) { dc_ = dc; }
  void SetSize(int width, int height) { width_ = width, height_ = height; }
  void Present() override;

 private:
  render::FrameDump frameDump_;
  HDC dc_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace aerolume::host
