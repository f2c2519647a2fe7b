#include "host/win32/wgl_saver_renderer.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/file_names.h"
#include "platform/win32/wide_text.h"
#include "render/renderer.h"
#include "render/start_log.h"
#include "render/win32/wgl_setup.h"
#include "settings/random_source.h"

namespace aerolume::host {
namespace {

// Writes the current read buffer as a binary PPM, rows from the top.
void WriteFrame(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // Written beside the target and moved over it, so that a reader never sees half a picture.
  const std::string temporary = path + ".part";
  std::FILE* file = platform::OpenFile(temporary, "wb");
  if (file == nullptr) return;
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  for (int row = height - 1; row >= 0; --row) {
    std::fwrite(pixels.data() + static_cast<std::size_t>(row) * width * 3, 1,
                static_cast<std::size_t>(width) * 3, file);
  }
  if (std::fclose(file) == 0) {
    ::MoveFileExW(platform::Widen(temporary).c_str(), platform::Widen(path).c_str(),
                  MOVEFILE_REPLACE_EXISTING);
  }
}

}  // namespace

WglSaverRenderer::WglSaverRenderer(const std::string& dataFolder, settings::SaverOptions& options,
                                   platform::MessageBoxes& boxes, render::StartLog& startLog)
    : dataFolder_(dataFolder), options_(options), boxes_(boxes), startLog_(startLog) {
  if (const wchar_t* dump = ::_wgetenv(L"AEROLUME_FRAME_DUMP")) frameDump_ = platform::Narrow(dump);
}

WglSaverRenderer::~WglSaverRenderer() {
  // The scene's textures are deleted while their context is still current, and only then the
  // context goes.
  renderer_.reset();
  if (context_) {
    ::wglMakeCurrent(nullptr, nullptr);
    ::wglDeleteContext(context_);
  }
  if (dc_ && window_ && ::IsWindow(window_)) ::ReleaseDC(window_, dc_);
}

void WglSaverRenderer::SetupPixelFormat(platform::WindowHandle window) {
  startLog_.Mark("window created, options saved");
  window_ = reinterpret_cast<HWND>(window);
  dc_ = ::GetDC(window_);
  if (!renderer_) {
    renderer_ =
        std::make_unique<render::Renderer>(dataFolder_, options_, boxes_, settings::ClockSeed());
    renderer_->SetStartLog(&startLog_);
    renderer_->SetPresentHook([this] { Present(); });
  }
  const render::WglPixelFormat format = render::SetupWglPixelFormat(dc_, boxes_);
  render::PixelFormatChoice choice;
  choice.visualId = static_cast<unsigned long>(format.index);
  choice.accumAvailable = format.accumAvailable;
  choice.requestsMade = format.requestsMade;
  choice.fellBackToFirst = format.fellBackToFirst;
  renderer_->SetupPixelFormat({}, choice);
  startLog_.Mark("pixel format set");
}

void WglSaverRenderer::CreateContext(platform::WindowHandle) {
  if (!dc_) return;
  context_ = render::CreateCurrentWglContext(dc_);
  startLog_.Mark("GL context current");
}

void WglSaverRenderer::InitRenderer() {
  if (renderer_ && context_) renderer_->InitRenderer();
}

void WglSaverRenderer::ResizeViewport(int width, int height,
                                      const std::vector<render::ViewportArea>& areas) {
  width_ = width, height_ = height;
  if (renderer_ && context_) renderer_->ResizeViewports(width, height, areas);
}

void WglSaverRenderer::RenderFrame() {
  if (renderer_ && context_) renderer_->RenderFrame();
}

void WglSaverRenderer::Present() {
  ++framesPresented_;
  if (!frameDump_.empty() && framesPresented_ % 50 == 0) WriteFrame(frameDump_, width_, height_);
  ::SwapBuffers(dc_);
}

}  // namespace aerolume::host
