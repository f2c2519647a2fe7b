/*
 * Drives one sky renderer on a window's WGL context, in the order the saver window calls it. The
 * pixel-format step takes the window's device context and makes the renderer. The context step
 * makes a current GL context. The init, resize and frame steps reach the renderer only while both
 * exist.
 */
#include "host/win32/wgl_saver_renderer.h"

#include "render/renderer.h"
#include "render/start_log.h"
#include "render/win32/wgl_setup.h"
#include "settings/random_source.h"

namespace aerolume::host {

WglSaverRenderer::WglSaverRenderer(const settings::SettingsFolders& folders,
                                   settings::SaverOptions& options, platform::MessageBoxes& boxes,
                                   render::StartLog& startLog, const std::string& frameDump)
    : folders_(folders),
      options_(options),
      boxes_(boxes),
      startLog_(startLog),
      presenter_(frameDump) {}

WglSaverRenderer::~WglSaverRenderer() {
  // The scene's textures are deleted while their context is still current, and only then the
  // context goes.
  renderer_.reset();
  if (context_) {
    ::wglMakeCurrent(nullptr, nullptr);
    ::wglDeleteContext(context_);
  }
  // The device context is released only when the window it came from still exists.
  if (dc_ && window_ && ::IsWindow(window_)) ::ReleaseDC(window_, dc_);
}

void WglSaverRenderer::SetupPixelFormat(platform::WindowHandle window) {
  startLog_.Mark("window created, options saved");
  window_ = reinterpret_cast<HWND>(window);
  dc_ = ::GetDC(window_);
  // The renderer is made on the first pixel-format step only; a later step keeps it and its seed.
  if (!renderer_) {
    // Each run shows its own skies and clouds.
    renderer_ = std::make_unique<render::Renderer>(folders_, options_, boxes_, presenter_,
                                                   settings::ClockSeed());
    renderer_->SetStartLog(&startLog_);
  }
  presenter_.SetDeviceContext(dc_);
  // The result of setting the pixel format tells the renderer whether accumulation is available.
  renderer_->SetAccumAvailable(render::SetupWglPixelFormat(dc_, boxes_));
  startLog_.Mark("pixel format set");
}

void WglSaverRenderer::CreateContext(platform::WindowHandle) {
  // Without a device context no GL context is made, so the later steps draw nothing.
  if (!dc_) return;
  context_ = render::CreateCurrentWglContext(dc_);
  startLog_.Mark("GL context current");
}

void WglSaverRenderer::InitRenderer() {
  if (renderer_ && context_) renderer_->InitRenderer();
}

void WglSaverRenderer::ResizeViewport(int width, int height,
                                      const std::vector<render::ViewportArea>& areas) {
  // The presenter's size is kept even before a context exists, for the frame dump.
  presenter_.SetSize(width, height);
  if (renderer_ && context_) renderer_->ResizeViewports(width, height, areas);
}

void WglSaverRenderer::RenderFrame() {
  if (renderer_ && context_) renderer_->RenderFrame();
}

}  // namespace aerolume::host
