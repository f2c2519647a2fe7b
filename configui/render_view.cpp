#include "configui/render_view.h"

// Before the GLX and GTK headers: Xlib's macros (None, Status) clash with names in these.
#include "configui/accessible_name.h"
#include "configui/configure_context.h"
#include "platform/system_services.h"
#include "render/sky_scene.h"
#include "settings/random_source.h"
#include "settings/saver_options.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <GL/glx.h>
#include <gtk/gtk.h>

#include <algorithm>

namespace aerolume::configui {

namespace {

constexpr int kFramePeriodMs = 10;

bool IsReturnOrEscape(const wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  return key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
}

}  // namespace

PreviewPixelFormat ChoosePreviewPixelFormat() {
  PreviewPixelFormat format;
  Display* display = wxGetX11Display();
  if (display != nullptr)
    format.choice = render::ChoosePixelFormat(display, DefaultScreen(display));
  if (format.choice) {
    // Naming the configuration makes the toolkit take exactly the chain's choice.
    int id = 0;
    glXGetFBConfigAttrib(display, format.choice->config, GLX_FBCONFIG_ID, &id);
    format.attributes.AddAttribute(GLX_FBCONFIG_ID);
    format.attributes.AddAttribute(id);
    format.attributes.EndList();
  } else {
    format.attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
  }
  return format;
}

CRenderView::CRenderView(wxWindow* owner, const PreviewPixelFormat& format,
                         ConfigureContext& context)
    : wxGLCanvas(owner, format.attributes, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxBORDER_NONE),
      context_(context),
      format_(format),
      renderer_(context.services.folders, context.services.options, context.services.boxes, *this,
                settings::ClockSeed()),
      timer_(this),
      target_(this) {
  Hide();
  SetAccessibleName(*this, "Live preview", NamedWidget::Outer);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
  // Escape and Enter on the view are swallowed: they neither cancel nor confirm the window.
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
    if (!IsReturnOrEscape(event)) event.Skip();
  });
  Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& event) {
    if (!IsReturnOrEscape(event)) event.Skip();
  });
}

CRenderView::~CRenderView() {
  timer_.Stop();
  // The scene's textures go while their context is still current.
  if (glContext_ && MakeCurrent(*this)) renderer_.ShutdownRenderer();
}

void CRenderView::SetUp() {
  // The view's X window exists once its widget is realised, which the window need not be shown
  // for: the sky list must be read before the pages that list it are made.
  gtk_widget_realize(GetHandle());
  renderer_.SetAccumAvailable(render::SetupPixelFormat({wxGetX11Display(), GetXWindow()},
                                                       format_.choice, context_.services.boxes));
  auto glContext = std::make_unique<wxGLContext>(this);
  if (!glContext->IsOK()) return;
  glContext_ = std::move(glContext);
  if (!MakeCurrent(*this)) {
    glContext_.reset();
    return;
  }
  renderer_.InitRenderer();
  ResizeViewport(GetClientSize());
}

void CRenderView::StartTimer() {
  if (!timer_.IsRunning()) timer_.StartOnce(kFramePeriodMs);
}

void CRenderView::OnTick() {
  const std::int64_t start = context_.services.system.MillisecondsSinceStart();
  DrawFrame();
  // The next tick is due 10 ms after this one began, but never at once: a periodic timer whose
  // frames take longer than its period is always due, and the toolkit, which draws the window
  // only when nothing else is due, would never draw it again.
  const std::int64_t spent = context_.services.system.MillisecondsSinceStart() - start;
  timer_.StartOnce(static_cast<int>(std::max<std::int64_t>(1, kFramePeriodMs - spent)));
}

void CRenderView::Present() { target_->SwapBuffers(); }

bool CRenderView::MakeCurrent(wxGLCanvas& canvas) {
  // A view whose X window does not exist yet cannot be drawn into.
  return glContext_ && canvas.GetXWindow() != 0 && glContext_->SetCurrent(canvas);
}

void CRenderView::ResizeViewport(const wxSize& size) {
  // The viewport belongs to the context, so any view it can be made current on will do; the
  // full-screen view has no X window until it is shown.
  if (!MakeCurrent(*target_) && !MakeCurrent(*this)) return;
  // GL counts the drawable's own pixels: at a scale of 200% a view has twice as many each way as
  // the toolkit's sizes say, and a viewport in the toolkit's sizes would fill a quarter of it.
  const wxSize pixels = target_->ToPhys(size);
  renderer_.ResizeViewport(pixels.x, pixels.y);
}

void CRenderView::DrawFrame() {
  if (!context_.pagesReady || !MakeCurrent(*target_)) return;
  platform::SystemServices& system = context_.services.system;
  const std::int64_t due = system.MillisecondsSinceStart();
  renderer_.RenderFrame();
  if (context_.services.framePresented) {
    context_.services.framePresented(due, system.MillisecondsSinceStart());
  }
}

void CRenderView::ShowSky(const std::string& skyPath) {
  // Building the sky loads its pictures into the context.
  if (MakeCurrent(*target_)) renderer_.ReplaceScene(skyPath);
}

void CRenderView::SetZSpeed(std::int32_t sliderValue) {
  if (render::SkyScene* scene = renderer_.CurrentScene()) scene->SetZSpeed(sliderValue);
}

void CRenderView::SetXSpeed(std::int32_t sliderValue) {
  if (render::SkyScene* scene = renderer_.CurrentScene()) scene->SetXSpeed(sliderValue);
}

void CRenderView::EnterFullScreen(bool visibleAfterReturn) {
  if (!context_.pagesReady || fullScreen_ || !glContext_) return;
  const wxRect screen = wxDisplay().GetGeometry();  // the primary monitor
  visibleAfterReturn_ = visibleAfterReturn;

  // A modal window of its own: the configuration window, being modal, would take no clicks for
  // any other, and its own Escape handling never sees the keys that end this one.
  wxDialog window;
  wxXmlResource::Get()->LoadDialog(&window, GetParent(), "render_view_107");
  window.SetSize(screen);
  auto* canvas = new wxGLCanvas(&window, format_.attributes, wxID_ANY, wxPoint(0, 0),
                                screen.GetSize(), wxBORDER_NONE);
  SetAccessibleName(*canvas, "Live preview", NamedWidget::Outer);
  const auto back = [&window] {
    if (window.IsModal()) window.EndModal(wxID_OK);
  };
  canvas->Bind(wxEVT_LEFT_DOWN, [back](wxMouseEvent&) { back(); });
  const auto onKey = [back](wxKeyEvent& event) {
    if (IsReturnOrEscape(event)) back();
  };
  window.Bind(wxEVT_CHAR_HOOK, onKey);
  canvas->Bind(wxEVT_KEY_DOWN, onKey);
  // The keys go to the view once it can take the focus, which is after the window is on screen.
  window.Bind(wxEVT_SHOW, [canvas](wxShowEvent& event) {
    if (event.IsShown()) canvas->CallAfter([canvas] { canvas->SetFocus(); });
    event.Skip();
  });

  fullScreen_ = true;
  target_ = canvas;
  ResizeViewport(screen.GetSize());
  window.ShowModal();

  target_ = this;
  fullScreen_ = false;
  // Back at home, before the full-screen view and its X window go.
  SetSize(homeRect_);
  MakeCurrent(*this);
  ResizeViewport(homeRect_.GetSize());
  Show(visibleAfterReturn_);
}

}  // namespace aerolume::configui
