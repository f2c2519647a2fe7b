/*
 * Runs the live preview: a child window of its own class, linked to this object through the
 * pointer passed at creation, a WGL context on the window's own device context, and a timer whose
 * ticks have the saver's renderer draw a frame that ends in Present. targetDc_ decides where
 * frames go. Entering full screen points it at a pop-up that is given the view's pixel format, so
 * the same context draws there. Leaving points it back and resizes the viewport. Destroying the
 * view stops the timer and shuts the renderer down before its context is deleted.
 */
#include "configui/win32/render_view.h"

#include <algorithm>

#include "configui/configure_context.h"
#include "platform/system_services.h"
#include "render/sky_scene.h"
#include "render/win32/wgl_setup.h"
#include "settings/random_source.h"

namespace aerolume::configui {

namespace {

// Registered once per process and reused by every later view.
constexpr wchar_t kViewClass[] = L"AerolumeLivePreview";
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kFramePeriodMs = 10;
constexpr int kFullScreenTemplate = 107;

bool RegisterViewClass(WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // An existing registration is reused, so making a second view does not fail on registering the
  // class again.
  if (::GetClassInfoExW(::GetModuleHandleW(nullptr), kViewClass, &windowClass)) return true;
  // Its own device context for the whole life of the window, as WGL wants; no background, since
  // every frame covers it.
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kViewClass;
  return ::RegisterClassExW(&windowClass) != 0;
}

bool IsReturnOrEscape(WPARAM key) { return key == VK_ESCAPE || key == VK_RETURN; }

}  // namespace

// The renderer is given this object as its presenter, so each frame it draws ends in Present
// below.
CRenderView::CRenderView(ConfigureContext& context, const std::string& frameDump)
    : context_(context),
      renderer_(context.services.folders, context.services.options, context.services.boxes, *this,
                settings::ClockSeed()),
      frameDump_(frameDump) {}

// The pop-up goes first. Destroying the view then runs OnDestroy through WM_DESTROY, which
// releases the GL context.
CRenderView::~CRenderView() {
  if (fullScreen_) ::DestroyWindow(fullScreen_);
  if (view_) ::DestroyWindow(view_);
}

bool CRenderView::Create(HWND dialog) {
  if (!RegisterViewClass(ViewProcedure)) return false;
  // Not a tab stop: the keyboard never lands on the view.
  view_ = ::CreateWindowExW(0, kViewClass, L"Live preview",
                            WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 1, 1, dialog,
                            nullptr, ::GetModuleHandleW(nullptr), this);
  // Only a missing window is a failure; the pixel format's and the context's failures below still
  // return true.
  if (view_ == nullptr) return false;
  viewDc_ = ::GetDC(view_);
  // Whether the pixel format set-up succeeded decides if the renderer may use an accumulation
  // buffer.
  renderer_.SetAccumAvailable(render::SetupWglPixelFormat(viewDc_, context_.services.boxes));
  glContext_ = render::CreateCurrentWglContext(viewDc_);
  // Without a context targetDc_ stays null, so MakeTargetCurrent fails and every tick, resize and
  // sky change does nothing.
  if (glContext_ == nullptr) return true;
  targetDc_ = viewDc_;
  renderer_.InitRenderer();
  RECT client{};
  ::GetClientRect(view_, &client);
  // The window is 1 by 1 here, so the viewport starts at that size until Place resizes it.
  ResizeViewport(client.right, client.bottom);
  return true;
}

LRESULT CALLBACK CRenderView::ViewProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  // WM_NCCREATE carries CreateWindowExW's last argument, this. Any message before it finds
  // GWLP_USERDATA zero, hence the null checks.
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* self = reinterpret_cast<CRenderView*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_TIMER:
      if (self) self->OnTick();
      return 0;
    case WM_ERASEBKGND: return 1;  // the frames cover it
    case WM_PAINT:
      ::ValidateRect(window, nullptr);  // the next tick draws
      return 0;
    case WM_DESTROY:
      if (self) self->OnDestroy();
      return 0;
    default: return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

void CRenderView::OnDestroy() {
  ::KillTimer(view_, kTimerId);
  // The scene's textures go while their context is still current, then the context.
  if (glContext_) {
    // ShutdownRenderer runs only when the context could be made current; the context is deleted
    // either way.
    if (::wglMakeCurrent(viewDc_, glContext_)) renderer_.ShutdownRenderer();
    ::wglMakeCurrent(nullptr, nullptr);
    ::wglDeleteContext(glContext_);
    glContext_ = nullptr;
  }
  targetDc_ = nullptr;
  // With view_ null, Place, Show, StartTimer and the re-arm in OnTick all do nothing afterwards.
  view_ = nullptr;
}

void CRenderView::Place(const RECT& rect, bool resizeViewport) {
  if (view_ == nullptr) return;
  // For example, a rect of 10, 20, 330, 260 gives a width of 320 and a height of 240.
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  ::SetWindowPos(view_, HWND_TOP, rect.left, rect.top, width, height, SWP_NOACTIVATE);
  // While full screen the viewport has the pop-up's size; LeaveFullScreen reads the view's size
  // again on the way back.
  if (resizeViewport && !FullScreen()) ResizeViewport(width, height);
}

void CRenderView::Show(bool shown) {
  // SW_SHOWNA shows the view without activating it, so the focus stays where it was in the dialog.
  if (view_) ::ShowWindow(view_, shown ? SW_SHOWNA : SW_HIDE);
}

void CRenderView::StartTimer() {
  // No frame is drawn before this call.
  if (view_) ::SetTimer(view_, kTimerId, kFramePeriodMs, nullptr);
}

void CRenderView::OnTick() {
  // No frames are drawn until the configuration window has set up its pages, or while the context
  // cannot be made current on the target.
  if (context_.pagesReady && MakeTargetCurrent()) {
    platform::SystemServices& system = context_.services.system;
    // due is read before drawing and the second reading after presenting, so framePresented gets,
    // say, 1000 and 1007 for a 7 ms frame.
    const std::int64_t due = system.MillisecondsSinceStart();
    renderer_.RenderFrame();
    if (context_.services.framePresented) {
      context_.services.framePresented(due, system.MillisecondsSinceStart());
    }
  }
  // The next tick is 10 ms after this frame, not 10 ms after the last tick: frames that take
  // longer than the period never queue up behind each other. (A box shown by the frame has let
  // further ticks through already.)
  if (view_) ::SetTimer(view_, kTimerId, kFramePeriodMs, nullptr);
}

bool CRenderView::MakeTargetCurrent() {
  if (glContext_ == nullptr || targetDc_ == nullptr) return false;
  // This skips wglMakeCurrent when the context is already current on the target.
  if (::wglGetCurrentContext() == glContext_ && ::wglGetCurrentDC() == targetDc_) return true;
  return ::wglMakeCurrent(targetDc_, glContext_) != FALSE;
}

void CRenderView::ResizeViewport(int width, int height) {
  if (!MakeTargetCurrent()) return;
  // The stored size is what the frame dump is told in Present.
  targetWidth_ = width, targetHeight_ = height;
  renderer_.ResizeViewport(width, height);
}

void CRenderView::Present() {
  // The frame dump sees the frame at the target's size before the buffers swap.
  frameDump_.BeforePresent(targetWidth_, targetHeight_);
  ::SwapBuffers(targetDc_);
}

void CRenderView::ShowSky(const std::string& skyPath) {
  // Building the sky loads its pictures into the context.
  if (MakeTargetCurrent()) renderer_.ReplaceScene(skyPath);
}

void CRenderView::SetZSpeed(std::int32_t sliderValue) {
  // Without a current scene the slider value is dropped.
  if (render::SkyScene* scene = renderer_.CurrentScene()) scene->SetZSpeed(sliderValue);
}

void CRenderView::SetXSpeed(std::int32_t sliderValue) {
  if (render::SkyScene* scene = renderer_.CurrentScene()) scene->SetXSpeed(sliderValue);
}

void CRenderView::EnterFullScreen(bool visibleAfterReturn) {
  // Does nothing while the pages are not ready, when already full screen, or without a context.
  if (!context_.pagesReady || FullScreen() || glContext_ == nullptr) return;
  const HWND dialog = ::GetParent(view_);
  const HWND window =
      ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kFullScreenTemplate),
                           dialog, FullScreenProcedure, reinterpret_cast<LPARAM>(this));
  if (window == nullptr) return;
  // The dialog's title is cut to 127 characters.
  wchar_t title[128] = {};
  ::GetWindowTextW(dialog, title, 128);
  ::SetWindowTextW(window, title);
  // The same pixel format as the view's, so that the one context draws into both.
  const HDC dc = ::GetDC(window);
  // A format of 0 means the view never got one. The pop-up is then destroyed and nothing else
  // changes.
  const int format = ::GetPixelFormat(viewDc_);
  PIXELFORMATDESCRIPTOR description{};
  ::DescribePixelFormat(viewDc_, format, sizeof description, &description);
  if (format == 0 || !::SetPixelFormat(dc, format, &description)) {
    ::ReleaseDC(window, dc);
    ::DestroyWindow(window);
    return;
  }
  // The state changes only once the pop-up can take the context.
  fullScreen_ = window;
  fullScreenDc_ = dc;
  visibleAfterReturn_ = visibleAfterReturn;
  // These are the sizes of the primary screen only.
  const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
  ::SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  ::ShowWindow(window, SW_SHOW);
  ::SetForegroundWindow(window);
  ::SetFocus(window);
  // The target is switched first, so that ResizeViewport makes the context current on the pop-up's
  // device context.
  targetDc_ = fullScreenDc_;
  ResizeViewport(width, height);
}

INT_PTR CALLBACK CRenderView::FullScreenProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(window, DWLP_USER, lParam);
    return FALSE;  // the view takes the focus itself once it is shown
  }
  // Messages that arrive before WM_INITDIALOG find no object and get the default handling.
  auto* self = reinterpret_cast<CRenderView*>(::GetWindowLongPtrW(window, DWLP_USER));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_ERASEBKGND:
      ::SetWindowLongPtrW(window, DWLP_MSGRESULT, 1);  // the frames cover it
      return TRUE;
    case WM_LBUTTONDOWN: self->LeaveFullScreen(); return TRUE;
    case WM_KEYDOWN:
      if (IsReturnOrEscape(wParam)) self->LeaveFullScreen();
      // Other keys are taken and ignored.
      return TRUE;
    case WM_COMMAND:  // the close box's and Alt+F4's IDCANCEL
      if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) self->LeaveFullScreen();
      return TRUE;
    default: return FALSE;
  }
}

void CRenderView::LeaveFullScreen() {
  // Only while full screen and while the pages are ready.
  if (!FullScreen() || !context_.pagesReady) return;
  const HWND window = fullScreen_;
  // Cleared first, so a message that comes while the pop-up is destroyed finds FullScreen() false
  // and returns at once.
  fullScreen_ = nullptr;
  // Back at home before the pop-up and its device context go.
  targetDc_ = viewDc_;
  RECT home{};
  ::GetClientRect(view_, &home);
  ResizeViewport(home.right, home.bottom);
  // The view is shown or hidden as EnterFullScreen was told.
  Show(visibleAfterReturn_);
  ::ReleaseDC(window, fullScreenDc_);
  fullScreenDc_ = nullptr;
  ::DestroyWindow(window);
}

}  // namespace aerolume::configui
