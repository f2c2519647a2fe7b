/*
 * Makes modeless dialogs from resource templates and sends each one's messages to its object's
 * OnMessage. The object pointer lives in the window's DWLP_USER slot from WM_INITDIALOG until
 * WM_NCDESTROY.
 */
#include "configui/win32/dialog_window.h"

namespace aerolume::configui {

bool DialogWindow::Create(int templateId, HWND parent) {
  return ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), parent,
                              Procedure, reinterpret_cast<LPARAM>(this)) != nullptr;
}

INT_PTR CALLBACK DialogWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Messages that arrive before WM_INITDIALOG find DWLP_USER still zero, so they get the default
    // handling at the null check below.
    auto* self = reinterpret_cast<DialogWindow*>(lParam);
    ::SetWindowLongPtrW(window, DWLP_USER, lParam);
    self->window_ = window;
  }
  auto* self = reinterpret_cast<DialogWindow*>(::GetWindowLongPtrW(window, DWLP_USER));
  if (self == nullptr) return FALSE;
  // Clearing the slot here means that no later message reaches an object that may already be gone,
  // and Handle() returns null from now on.
  if (message == WM_NCDESTROY) {
    self->window_ = nullptr;
    ::SetWindowLongPtrW(window, DWLP_USER, 0);
    return FALSE;
  }
  LRESULT result = 0;
  if (!self->OnMessage(message, wParam, lParam, result)) return FALSE;
  // WM_INITDIALOG answers with its return value; the other messages through DWLP_MSGRESULT.
  if (message == WM_INITDIALOG) return result;
  ::SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
  return TRUE;
}

// GetWindowRect gives screen coordinates, and MapWindowPoints treats the RECT as two POINTs, so
// both corners land in relativeTo's client space.
RECT RectIn(HWND window, HWND relativeTo) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(HWND_DESKTOP, relativeTo, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace aerolume::configui
