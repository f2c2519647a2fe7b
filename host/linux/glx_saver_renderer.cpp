#include "host/linux/glx_saver_renderer.h"

#include "platform/linux/x11_window_system.h"
#include "render/renderer.h"
#include "render/start_log.h"
#include "settings/random_source.h"

// Last: Xlib's macros (None, Status) clash with names in the headers above.
#include "platform/linux/x11_error_trap.h"

namespace aerolume::host {

GlxSaverRenderer::GlxSaverRenderer(platform::X11WindowSystem& windows,
                                   const settings::SettingsFolders& folders,
                                   settings::SaverOptions& options, platform::MessageBoxes& boxes,
                                   render::StartLog& startLog)
    : windows_(windows), folders_(folders), options_(options), boxes_(boxes), startLog_(startLog) {}

// A preview's or a daemon's window goes when its parent goes, whenever that is: the run's normal
// end, which the loop learns of only from the events it reads after a frame. Mesa must never draw
// into it once it has gone (see X11WindowLossEndsProcess), so each step that reaches the window
// watches for its loss.
using WindowWatch = platform::X11WindowLossEndsProcess;

GlxSaverRenderer::~GlxSaverRenderer() {
  WindowWatch watch(mayVanish_);
  // The scene's textures are deleted while their context is still current, and only then the
  // context goes.
  renderer_.reset();
  if (context_) render::DestroyContext(windows_.XDisplay(), context_);
}

std::uint64_t GlxSaverRenderer::ChooseVisual() {
  Display* display = windows_.XDisplay();
  startLog_.Mark("display open");
  if (!display) return 0;
  choice_ = render::ChoosePixelFormat(display, windows_.XScreen());
  startLog_.Mark("pixel format chosen");
  return choice_ ? choice_->visualId : 0;
}

void GlxSaverRenderer::SetupPixelFormat(platform::WindowHandle window) {
  startLog_.Mark("window created, options saved");
  mayVanish_ = windows_.LivesInsideAnotherWindow(window) ? window : 0;
  WindowWatch watch(mayVanish_);
  if (!renderer_) {
    // Each run shows its own skies and clouds.
    renderer_ = std::make_unique<render::Renderer>(folders_, options_, boxes_, presenter_,
                                                   settings::ClockSeed());
    renderer_->SetStartLog(&startLog_);
  }
  const render::DeviceContext dc{windows_.XDisplay(), window};
  presenter_.SetWindow(dc);
  renderer_->SetAccumAvailable(render::SetupPixelFormat(dc, choice_, boxes_));
}

void GlxSaverRenderer::CreateContext(platform::WindowHandle window) {
  // Without a pixel format there is nothing to make a context for; frames then draw nothing.
  if (!choice_) return;
  WindowWatch watch(mayVanish_);
  context_ = render::CreateCurrentContext({windows_.XDisplay(), window}, *choice_);
  startLog_.Mark("GL context current");
}

void GlxSaverRenderer::InitRenderer() {
  WindowWatch watch(mayVanish_);
  if (renderer_ && context_) renderer_->InitRenderer();
}

void GlxSaverRenderer::ResizeViewport(int width, int height,
                                      const std::vector<render::ViewportArea>& areas) {
  WindowWatch watch(mayVanish_);
  if (renderer_ && context_) renderer_->ResizeViewports(width, height, areas);
}

void GlxSaverRenderer::RenderFrame() {
  WindowWatch watch(mayVanish_);
  if (renderer_ && context_) renderer_->RenderFrame();
}

}  // namespace aerolume::host
