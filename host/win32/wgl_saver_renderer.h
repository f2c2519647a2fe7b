// The sky renderer behind a saver window on Windows: the WGL pixel format set on the window's
// device context, a context for it, the frame routine, and SwapBuffers to present.
//
// For tests that cannot read the screen (Wine shows no GL drawn into a child window, the /p
// preview), AEROLUME_FRAME_DUMP names a file that receives the back buffer of every 50th frame as
// a binary PPM picture, read before the frame is presented.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "host/saver_renderer.h"

namespace aerolume::platform {
class MessageBoxes;
}
namespace aerolume::render {
class Renderer;
class StartLog;
}  // namespace aerolume::render
namespace aerolume::settings {
struct SaverOptions;
}

namespace aerolume::host {

class WglSaverRenderer final : public SaverRenderer {
 public:
  // dataFolder and options are the application object's records; all arguments outlive this.
  WglSaverRenderer(const std::string& dataFolder, settings::SaverOptions& options,
                   platform::MessageBoxes& boxes, render::StartLog& startLog);
  ~WglSaverRenderer() override;

  std::uint64_t ChooseVisual() override { return 0; }  // Windows sets the format on the window
  void SetupPixelFormat(platform::WindowHandle window) override;
  void CreateContext(platform::WindowHandle window) override;
  void InitRenderer() override;
  void ResizeViewport(int width, int height,
                      const std::vector<render::ViewportArea>& areas) override;
  void RenderFrame() override;

 private:
  void Present();

  const std::string& dataFolder_;
  settings::SaverOptions& options_;
  platform::MessageBoxes& boxes_;
  render::StartLog& startLog_;
  std::unique_ptr<render::Renderer> renderer_;
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
  int width_ = 0, height_ = 0;
  std::string frameDump_;  // AEROLUME_FRAME_DUMP, empty when unset
  long long framesPresented_ = 0;
};

}  // namespace aerolume::host
