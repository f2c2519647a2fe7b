// The sky renderer behind a saver window on Windows: the WGL pixel format set on the window's
// device context, a context for it, the frame routine, and the presenter that swaps its buffers.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "host/saver_renderer.h"
#include "host/win32/wgl_presenter.h"

namespace aerolume::platform {
class MessageBoxes;
}
namespace aerolume::render {
class Renderer;
class StartLog;
}  // namespace aerolume::render
namespace aerolume::settings {
struct SaverOptions;
struct SettingsFolders;
}  // namespace aerolume::settings

namespace aerolume::host {

class WglSaverRenderer final : public SaverRenderer {
 public:
  // folders and options are the application object's records; all arguments outlive this. The
  // start log receives the steps up to the first sky frame; frameDump is WglPresenter's.
  WglSaverRenderer(const settings::SettingsFolders& folders, settings::SaverOptions& options,
                   platform::MessageBoxes& boxes, render::StartLog& startLog,
                   const std::string& frameDump);
  ~WglSaverRenderer() override;

  std::uint64_t ChooseVisual() override { return 0; }  // Windows sets the format on the window
  void SetupPixelFormat(platform::WindowHandle window) override;
  void CreateContext(platform::WindowHandle window) override;
  void InitRenderer() override;
  void ResizeViewport(int width, int height,
                      const std::vector<render::ViewportArea>& areas) override;
  void RenderFrame() override;

 private:
  const settings::SettingsFolders& folders_;
  settings::SaverOptions& options_;
  platform::MessageBoxes& boxes_;
  render::StartLog& startLog_;
  WglPresenter presenter_;  // swaps the buffers of the window given at the pixel-format step
  // Made at the pixel-format step, once the window's creation has read the data folder again.
  std::unique_ptr<render::Renderer> renderer_;
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
};

}  // namespace aerolume::host
