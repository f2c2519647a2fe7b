/*
 * Implements the Win32 window system: two window classes registered once, saver windows whose
 * procedures receive the portable Msg set, and a message loop built on PeekMessageW. A saver
 * window's record is owned by windows_ and reached from the window procedure through
 * GWLP_USERDATA, which is set on WM_NCCREATE and cleared on WM_NCDESTROY; the map entry itself is
 * dropped by ForgetDestroyedWindows at the next PeekMessage. DispatchMessage compares against the
 * copy of the last peeked MSG kept in peeked_, so it should follow the PeekMessage that produced
 * the message. The cursor is hidden once per full-screen window and shown again when that window
 * is destroyed or yields to a dialog.
 */
#include "platform/win32/win32_window_system.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_header.h"

namespace aerolume::platform {

struct Win32WindowSystem::SaverWindow {
  // May be empty; then messages get only the default answers in SaverWindowProcedure.
  WindowProc proc;
  bool fullScreen = false;
  // Records this window's own ShowCursor call, because the system keeps a display counter and
  // every hide needs exactly one matching show.
  bool cursorHidden = false;
};

struct Win32WindowSystem::PeekedMessage {
  // Kept whole so DispatchMessage can give Windows the exact MSG it returned, including its time
  // and point, rather than one rebuilt from a WindowMessage.
  MSG msg{};
};

namespace {

constexpr const wchar_t* kSaverClass = L"TestScreensaverClass";
constexpr const wchar_t* kTestClass = L"ScreensaverPreviewHelperClass";

HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle ToHandle(HWND window) { return reinterpret_cast<WindowHandle>(window); }

Win32WindowSystem::SaverWindow* RecordOf(HWND window) {
  return reinterpret_cast<Win32WindowSystem::SaverWindow*>(
      ::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Calls ShowCursor only when the state changes: with cursorHidden true, show=false returns at
// once, so a second hide never pushes the counter further down.
void ShowCursorOnce(Win32WindowSystem::SaverWindow& record, bool show) {
  if (record.cursorHidden == !show) return;
  ::ShowCursor(show ? TRUE : FALSE);
  record.cursorHidden = !show;
}

LRESULT CALLBACK SaverWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32WindowSystem::SaverWindow* record = RecordOf(window);
  // The record comes with the window's first message: its procedure must see WM_CREATE, which
  // comes before CreateWindowExW returns the handle.
  if (record == nullptr && message == WM_NCCREATE) {
    record = static_cast<Win32WindowSystem::SaverWindow*>(
        reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
  }
  // Messages that arrive before the record is attached, or after WM_NCDESTROY has cleared it, get
  // only default handling.
  if (record == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);

  // Over the client area of a full-screen window the cursor is set to none, and returning TRUE
  // stops the class arrow from being restored; in other areas and in a preview the default
  // applies.
  if (message == WM_SETCURSOR && record->fullScreen && LOWORD(lParam) == HTCLIENT) {
    ::SetCursor(nullptr);
    return TRUE;
  }
  const Msg ours = Win32WindowSystem::FromWindowsMessage(message);
  WindowMessage translated{ToHandle(window), ours, static_cast<std::int64_t>(wParam),
                           static_cast<std::int64_t>(lParam)};
  // Activate carries only 1 or 0: WA_ACTIVE and WA_CLICKACTIVE both become 1, and the minimized
  // flag in the high word is dropped.
  if (message == WM_ACTIVATE) translated.wParam = LOWORD(wParam) == WA_INACTIVE ? 0 : 1;
  // Unlisted messages and WM_PAINT still reach DefWindowProc after the procedure sees them; for
  // WM_PAINT the default validates the update region, which stops Windows from sending WM_PAINT
  // over and over.
  if (ours == Msg::Other || ours == Msg::Paint) {
    if (record->proc) record->proc(translated);
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  // The procedure may destroy the window; the record lives until WM_NCDESTROY.
  if (record->proc) record->proc(translated);
  // Balances the hide in CreateSaverWindow; if YieldToDialog has already shown the cursor,
  // ShowCursorOnce does nothing.
  if (message == WM_DESTROY && record->fullScreen) ShowCursorOnce(*record, true);
  // Cleared so any later message to this handle finds no record; the record itself is freed only
  // when ForgetDestroyedWindows drops it from windows_.
  if (message == WM_NCDESTROY) ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  // WM_NCACTIVATE must be let through to activate; the rest of the saver's messages are answered
  // as handled.
  if (message == WM_NCACTIVATE) return ::DefWindowProcW(window, message, wParam, lParam);
  return 0;
}

// Fills each update region black with a stock brush, which is never deleted; every other message
// gets the default handling.
LRESULT CALLBACK TestWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return ::DefWindowProcW(window, message, wParam, lParam);
  PAINTSTRUCT paint{};
  const HDC dc = ::BeginPaint(window, &paint);
  ::FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  ::EndPaint(window, &paint);
  return 0;
}

// Registers the class only if this module has not registered it yet, so a second Win32WindowSystem
// reuses the existing class instead of failing.
void RegisterClass(const wchar_t* name, WNDPROC procedure, UINT style) {
  WNDCLASSEXW windowClass{};
  if (::GetClassInfoExW(::GetModuleHandleW(nullptr), name, &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = name;
  ::RegisterClassExW(&windowClass);
}

struct VirtualScreen {
  int x, y, width, height;
};

// The bounding rectangle of all monitors; x and y are negative when a monitor lies to the left of
// or above the primary one.
VirtualScreen GetVirtualScreen() {
  return {::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
          ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // A monitor whose information can't be read is skipped, and TRUE keeps the enumeration going.
  if (!::GetMonitorInfoW(monitor, &info)) return TRUE;
  const VirtualScreen screen = GetVirtualScreen();
  const RECT& r = info.rcMonitor;
  // Offsets from the virtual screen's corner: with a monitor at -1920..0 left of the primary, the
  // virtual x is -1920, so the primary monitor at screen x 0 gets x 1920.
  reinterpret_cast<std::vector<MonitorArea>*>(data)->push_back(
      {r.left - screen.x, r.top - screen.y, r.right - r.left, r.bottom - r.top,
       (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  return TRUE;
}

}  // namespace

Win32WindowSystem::Win32WindowSystem() : peeked_(std::make_unique<PeekedMessage>()) {
  RegisterClass(kSaverClass, SaverWindowProcedure, CS_HREDRAW | CS_VREDRAW | CS_OWNDC);
  RegisterClass(kTestClass, TestWindowProcedure, CS_HREDRAW | CS_VREDRAW | CS_OWNDC);
}

Win32WindowSystem::~Win32WindowSystem() = default;

unsigned Win32WindowSystem::WindowsMessage(Msg message) {
  switch (message) {
    case Msg::Create: return WM_CREATE;
    case Msg::Destroy: return WM_DESTROY;
    case Msg::Size: return WM_SIZE;
    case Msg::Activate: return WM_ACTIVATE;
    case Msg::ActivateApp: return WM_ACTIVATEAPP;
    case Msg::NcActivate: return WM_NCACTIVATE;
    case Msg::Close: return WM_CLOSE;
    case Msg::KeyDown: return WM_KEYDOWN;
    case Msg::SysKeyDown: return WM_SYSKEYDOWN;
    case Msg::LButtonDown: return WM_LBUTTONDOWN;
    case Msg::RButtonDown: return WM_RBUTTONDOWN;
    case Msg::MButtonDown: return WM_MBUTTONDOWN;
    case Msg::MouseMove: return WM_MOUSEMOVE;
    case Msg::Paint: return WM_PAINT;
    case Msg::SysCommand: return WM_SYSCOMMAND;
    case Msg::NcDestroy: return WM_NCDESTROY;
    case Msg::Other: break;
  }
  return WM_NULL;
}

Msg Win32WindowSystem::FromWindowsMessage(unsigned message) {
  switch (message) {
    case WM_CREATE: return Msg::Create;
    case WM_DESTROY: return Msg::Destroy;
    case WM_SIZE: return Msg::Size;
    case WM_ACTIVATE: return Msg::Activate;
    case WM_ACTIVATEAPP: return Msg::ActivateApp;
    case WM_NCACTIVATE: return Msg::NcActivate;
    case WM_CLOSE: return Msg::Close;
    case WM_KEYDOWN: return Msg::KeyDown;
    case WM_SYSKEYDOWN: return Msg::SysKeyDown;
    case WM_LBUTTONDOWN: return Msg::LButtonDown;
    case WM_RBUTTONDOWN: return Msg::RButtonDown;
    case WM_MBUTTONDOWN: return Msg::MButtonDown;
    case WM_MOUSEMOVE: return Msg::MouseMove;
    case WM_PAINT: return Msg::Paint;
    case WM_SYSCOMMAND: return Msg::SysCommand;
    case WM_NCDESTROY: return Msg::NcDestroy;
    default: return Msg::Other;
  }
}

ScreenSize Win32WindowSystem::GetScreenSize() {
  const VirtualScreen screen = GetVirtualScreen();
  return {screen.width, screen.height};
}

std::vector<MonitorArea> Win32WindowSystem::GetMonitors() {
  std::vector<MonitorArea> monitors;
  ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  // If no monitor is reported, one primary area covers the whole virtual screen.
  if (monitors.empty()) {
    const ScreenSize size = GetScreenSize();
    monitors.push_back({0, 0, size.width, size.height, true});
  }
  return monitors;
}

WindowHandle Win32WindowSystem::CreateSaverWindow(bool fullScreen, WindowHandle parent,
                                                  std::uint64_t, WindowProc proc) {
  auto record = std::make_unique<SaverWindow>();
  record->proc = std::move(proc);
  record->fullScreen = fullScreen;
  // Passed as lpCreateParams because WM_NCCREATE and WM_CREATE reach the procedure inside
  // CreateWindowExW, before the record moves into windows_; the unique_ptr keeps ownership
  // meanwhile and frees the record if creation fails.
  SaverWindow* const made = record.get();
  DWORD style = WS_VISIBLE, extendedStyle = 0;
  int x = 0, y = 0, width = 0, height = 0;
  HWND parentWindow = nullptr;
  if (fullScreen) {
    const VirtualScreen screen = GetVirtualScreen();
    style |= WS_POPUP;
    extendedStyle = WS_EX_TOPMOST;
    x = screen.x, y = screen.y, width = screen.width, height = screen.height;
    // Hidden before the window shows, and shown again with its end (WM_DESTROY).
    ShowCursorOnce(*made, false);
  } else {
    parentWindow = ToHwnd(parent);
    RECT client{};
    // The client rectangle starts at 0,0, so its right and bottom are the preview's width and
    // height; a parent that can't be queried makes no window.
    if (!::GetClientRect(parentWindow, &client)) return 0;
    style |= WS_CHILD;
    width = client.right, height = client.bottom;
  }
  const HWND window = ::CreateWindowExW(extendedStyle, kSaverClass, L"", style, x, y, width, height,
                                        parentWindow, nullptr, ::GetModuleHandleW(nullptr), made);
  if (window == nullptr) {
    // Undoes the early hide, so a failed creation leaves the cursor counter as it was.
    if (fullScreen) ShowCursorOnce(*made, true);
    return 0;
  }
  windows_[ToHandle(window)] = std::move(record);
  if (fullScreen) {
    ::SetForegroundWindow(window);
    // The pointer's place, as the X11 layer reports it: the reference of the mouse rule.
    POINT cursor{};
    // Posted rather than sent, so the position arrives through the queue after creation returns,
    // in client coordinates.
    if (::GetCursorPos(&cursor) && ::ScreenToClient(window, &cursor)) {
      ::PostMessageW(window, WM_MOUSEMOVE, 0, MakeLParam(cursor.x, cursor.y));
    }
  }
  return ToHandle(window);
}

WindowHandle Win32WindowSystem::GetRootWindow() { return ToHandle(::GetDesktopWindow()); }

WindowHandle Win32WindowSystem::CreateTestWindow(const std::string& title, int x, int y, int width,
                                                 int height) {
  const VirtualScreen screen = GetVirtualScreen();
  // Adds back the virtual screen's origin: x 1920 with a virtual x of -1920 becomes screen x 0.
  // Without WS_VISIBLE the window stays hidden until ShowWindow.
  return ToHandle(::CreateWindowExW(0, kTestClass, Widen(title).c_str(), WS_CAPTION, x + screen.x,
                                    y + screen.y, width, height, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr));
}

void Win32WindowSystem::ShowWindow(WindowHandle window) { ::ShowWindow(ToHwnd(window), SW_SHOW); }

bool Win32WindowSystem::IsWindow(WindowHandle window) {
  return window != 0 && ::IsWindow(ToHwnd(window));
}

bool Win32WindowSystem::IsWindowVisible(WindowHandle window) {
  return ::IsWindowVisible(ToHwnd(window)) != FALSE;
}

std::optional<WindowMessage> Win32WindowSystem::PeekMessage(WindowHandle only) {
  // Done before peeking, so a freed record is never one whose window procedure is still on the
  // stack.
  ForgetDestroyedWindows();
  MSG& msg = peeked_->msg;
  // The MSG is kept in peeked_ so that DispatchMessage can recognise this message later and pass
  // it on unchanged.
  if (!::PeekMessageW(&msg, ToHwnd(only), 0, 0, PM_REMOVE)) return std::nullopt;
  return WindowMessage{ToHandle(msg.hwnd), FromWindowsMessage(msg.message),
                       static_cast<std::int64_t>(msg.wParam),
                       static_cast<std::int64_t>(msg.lParam)};
}

void Win32WindowSystem::WaitForMessage(std::int64_t timeoutMs, WindowHandle) {
  // A zero or negative timeout returns without waiting, and `only` is ignored. MWMO_INPUTAVAILABLE
  // ends the wait at once if input is already queued, even input that an earlier check has already
  // seen.
  if (timeoutMs <= 0) return;
  ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(timeoutMs), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
}

void Win32WindowSystem::DispatchMessage(const WindowMessage& message) {
  const MSG& msg = peeked_->msg;
  // All four fields must match the stored MSG. Any other message, such as one the caller built, is
  // sent directly without keyboard translation, and Msg::Other then arrives as WM_NULL.
  if (ToHandle(msg.hwnd) == message.window && FromWindowsMessage(msg.message) == message.message &&
      static_cast<std::int64_t>(msg.wParam) == message.wParam &&
      static_cast<std::int64_t>(msg.lParam) == message.lParam) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return;
  }
  SendMessage(message.window, message.message, message.wParam, message.lParam);
}

void Win32WindowSystem::PostMessage(WindowHandle window, Msg message, std::int64_t wParam,
                                    std::int64_t lParam) {
  // Nothing is posted to a window that is gone; Msg::Other is posted as WM_NULL.
  if (!IsWindow(window)) return;
  ::PostMessageW(ToHwnd(window), WindowsMessage(message), static_cast<WPARAM>(wParam),
                 static_cast<LPARAM>(lParam));
}

void Win32WindowSystem::SendMessage(WindowHandle window, Msg message, std::int64_t wParam,
                                    std::int64_t lParam) {
  if (!IsWindow(window)) return;
  ::SendMessageW(ToHwnd(window), WindowsMessage(message), static_cast<WPARAM>(wParam),
                 static_cast<LPARAM>(lParam));
}

void Win32WindowSystem::DestroyWindow(WindowHandle window) {
  if (IsWindow(window)) ::DestroyWindow(ToHwnd(window));
}

void Win32WindowSystem::ForgetDestroyedWindows() {
  std::erase_if(windows_, [this](const auto& entry) { return !IsWindow(entry.first); });
}

WindowHandle Win32WindowSystem::FullScreenWindowHoldingInput() {
  for (const auto& [window, record] : windows_) {
    // cursorHidden marks a window that still holds the input: YieldToDialog shows the cursor, so a
    // window that has yielded is not returned again.
    if (record->fullScreen && record->cursorHidden && IsWindow(window) && IsWindowVisible(window)) {
      return window;
    }
  }
  return 0;
}

void Win32WindowSystem::YieldToDialog(WindowHandle window) {
  const auto found = windows_.find(window);
  // Unknown handles and preview windows are left as they are.
  if (found == windows_.end() || !found->second->fullScreen) return;
  ShowCursorOnce(*found->second, true);
}

}  // namespace aerolume::platform
