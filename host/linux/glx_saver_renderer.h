// The sky renderer behind a saver window on X11: the GLX pixel format chosen before the window is
// made, a context for it, and the frame routine.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/linux/glx_presenter.h"
#include "host/saver_renderer.h"
#include "render/linux/glx_setup.h"

namespace aerolume::platform {
class MessageBoxes;
class X11WindowSystem;
}  // namespace aerolume::platform
namespace aerolume::render {
class Renderer;
class StartLog;
}  // namespace aerolume::render
namespace aerolume::settings {
struct SaverOptions;
struct SettingsFolders;
}  // namespace aerolume::settings

namespace aerolume::host {

class GlxSaverRenderer final : public SaverRenderer {
 public:
  // folders and options are the application object's records; all arguments outlive this.
  // The start log receives the steps up to the first sky frame.
  GlxSaverRenderer(platform::X11WindowSystem& windows, const settings::SettingsFolders& folders,
                   settings::SaverOptions& options, platform::MessageBoxes& boxes,
                   render::StartLog& startLog);
  ~GlxSaverRenderer() override;

  std::uint64_t ChooseVisual() override;
  void SetupPixelFormat(platform::WindowHandle window) override;
  void CreateContext(platform::WindowHandle window) override;
  void InitRenderer() override;
  void ResizeViewport(int width, int height,
                      const std::vector<render::ViewportArea>& areas) override;
  void RenderFrame() override;

 private:
  platform::X11WindowSystem& windows_;
  const settings::SettingsFolders& folders_;
  settings::SaverOptions& options_;
  platform::MessageBoxes& boxes_;
  render::StartLog& startLog_;
  std::optional<render::PixelFormatChoice> choice_;
  GlxPresenter presenter_;  // swaps the buffers of the window given at the pixel-format step
  // Made at the pixel-format step, once the window's creation has read the data folder again.
  std::unique_ptr<render::Renderer> renderer_;
  GLXContext context_ = nullptr;
  // The window drawn into when another program can destroy it (0 otherwise): from its pixel
  // format on, every step that may touch it ends the process if it turns out to be gone.
  platform::WindowHandle mayVanish_ = 0;
};

}  // namespace aerolume::host
