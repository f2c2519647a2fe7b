// A window made from one of the dialog templates (resources/*.xrc, compiled into the program by
// resources/win32/xrc_to_rc.py), whose messages go to a member function of the object behind it.
#pragma once

#include <windows.h>

namespace aerolume::configui {

class DialogWindow {
 public:
  DialogWindow() = default;
  virtual ~DialogWindow() = default;
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  HWND Handle() const { return window_; }
  HWND Item(int id) const { return ::GetDlgItem(window_, id); }

 protected:
  // Makes the window of template templateId, modeless, as a child of parent (a page) or owned by
  // it (a pop-up); OnMessage sees its WM_INITDIALOG. False when it cannot be made.
  bool Create(int templateId, HWND parent);
  // A message of the window: true when handled, with the result in `result` (WM_INITDIALOG's
  // TRUE or FALSE, else what DWLP_MSGRESULT should hold); false for the default handling.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
};

// The rectangle of window in the client coordinates of `relativeTo`.
RECT RectIn(HWND window, HWND relativeTo);

}  // namespace aerolume::configui
