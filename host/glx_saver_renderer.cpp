/*
 * Drives the renderer on X11 in the order the host calls it. ChooseVisual picks a pixel format on
 * the open display, SetupPixelFormat makes the renderer the first time and gives it the window,
 * and CreateContext makes a current GLX context. InitRenderer, ResizeViewport and RenderFrame act
 * only once both the renderer and the context exist. The steps mark their progress in the start
 * log.
 */
#include "host/glx_saver_renderer.h"

#include "platform/x11_window_system.h"
#include "render/renderer.h"
#include "render/start_log.h"

namespace aerolume::host {

GlxSaverRenderer::GlxSaverRenderer(platform::X11WindowSystem& windows, const std::string& dataFolder,
                                   settings::SaverOptions& options, platform::MessageBoxes& boxes,
                                   render::StartLog& startLog)
    : windows_(windows), dataFolder_(dataFolder), options_(options), boxes_(boxes), startLog_(startLog) {}

GlxSaverRenderer::~GlxSaverRenderer() {
  // The scene's textures are deleted while their context is still current, and only then the
  // context goes.
  renderer_.reset();
  if (context_) render::DestroyContext(windows_.XDisplay(), context_);
}

std::uint64_t GlxSaverRenderer::ChooseVisual() {
  Display* display = windows_.XDisplay();
  startLog_.Mark("display open");
  // With no display no format is chosen; the visual id is 0 and CreateContext later does nothing.
  if (!display) return 0;
  choice_ = render::ChoosePixelFormat(display, windows_.XScreen());
  startLog_.Mark("pixel format chosen");
  // 0 when no pixel format could be chosen.
  return choice_ ? choice_->visualId : 0;
}

void GlxSaverRenderer::SetupPixelFormat(platform::WindowHandle window) {
  startLog_.Mark("window created, options saved");
  // The renderer is made once and kept across later calls.
  if (!renderer_) {
    renderer_ = std::make_unique<render::Renderer>(dataFolder_, options_, boxes_);
    renderer_->SetStartLog(&startLog_);
  }
  // choice_ is passed on even when it is empty.
  renderer_->SetupPixelFormat({windows_.XDisplay(), window}, choice_);
}

void GlxSaverRenderer::CreateContext(platform::WindowHandle window) {
  // Without a pixel format there is nothing to make a context for; frames then draw nothing.
  if (!choice_) return;
  context_ = render::CreateCurrentContext({windows_.XDisplay(), window}, *choice_);
  startLog_.Mark("GL context current");
}

void GlxSaverRenderer::InitRenderer() {
  // Without a context these calls do nothing, so frames draw nothing rather than failing.
  if (renderer_ && context_) renderer_->InitRenderer();
}

void GlxSaverRenderer::ResizeViewport(int width, int height, const std::vector<render::ViewportArea>& areas) {
  if (renderer_ && context_) renderer_->ResizeViewports(width, height, areas);
}

void GlxSaverRenderer::RenderFrame() {
  if (renderer_ && context_) renderer_->RenderFrame();
}

}  // namespace aerolume::host
