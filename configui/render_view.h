// The live preview: a GL view lying over the Clouds settings page's placeholder that draws the
// saver's own sky with the saver's renderer on every tick of a 10 ms timer, and that is blown up
// to the whole primary screen by the window's Preview button until a click, Escape or Enter.
#pragma once

#include <wx/glcanvas.h>
#include <wx/timer.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "configui/clouds_settings.h"
#include "render/linux/glx_setup.h"
#include "render/presenter.h"
#include "render/renderer.h"

namespace aerolume::configui {

struct ConfigureContext;

// The renderer's pixel-format choice for this display, as the toolkit's GL views are made with it:
// the chain's own framebuffer configuration, or the toolkit's defaults when the chain found none
// (the renderer then reports it).
struct PreviewPixelFormat {
  std::optional<render::PixelFormatChoice> choice;
  wxGLAttributes attributes;
};
PreviewPixelFormat ChoosePreviewPixelFormat();

class CRenderView final : public wxGLCanvas, public PreviewSky, private render::Presenter {
 public:
  // A child of owner (the configuration window), hidden until the window places it.
  CRenderView(wxWindow* owner, const PreviewPixelFormat& format, ConfigureContext& context);
  ~CRenderView() override;

  // The OpenGL set-up of the configure mode: pixel format, a context made current, and the
  // renderer's one-time set-up, which also reads the sky list. Runs before the window is shown.
  void SetUp();
  // The 10 ms frame timer; frames are drawn also while the view is hidden.
  void StartTimer();
  // Covers the primary screen until a click, Escape or Enter; then the view is back at its home
  // rectangle, shown or hidden as visibleAfterReturn says. Returns when the user is back.
  void EnterFullScreen(bool visibleAfterReturn);

  // Where the view lies and returns to: the placeholder's rectangle in the owner's client area.
  void SetHomeRect(const wxRect& rect) { homeRect_ = rect; }
  const wxRect& HomeRect() const { return homeRect_; }
  // Sets the viewport for a drawing area of that size, in the toolkit's (logical) pixels.
  void ResizeViewport(const wxSize& size);

  // The keyboard never tabs into the view: it is not a control of the window.
  bool AcceptsFocusFromKeyboard() const override { return false; }

  // The sky list, read by the renderer's set-up; null when OpenGL could not be set up.
  settings::ScenarioList* Scenarios() { return renderer_.Scenarios(); }

  // The sky shown, for the Clouds settings page.
  void ShowSky(const std::string& skyPath) override;
  void SetZSpeed(std::int32_t sliderValue) override;
  void SetXSpeed(std::int32_t sliderValue) override;

 private:
  void OnTick();
  void DrawFrame();
  // The renderer's frames are shown through whichever view is showing them.
  void Present() override;
  bool MakeCurrent(wxGLCanvas& canvas);

  ConfigureContext& context_;
  const PreviewPixelFormat& format_;
  render::Renderer renderer_;
  std::unique_ptr<wxGLContext> glContext_;
  wxTimer timer_;
  wxGLCanvas* target_;  // the view, or the full-screen view while it is up
  wxRect homeRect_;
  bool fullScreen_ = false;
  bool visibleAfterReturn_ = false;
};

}  // namespace aerolume::configui
