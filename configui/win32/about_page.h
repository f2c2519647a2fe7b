// The About page on Windows (template 108): the version line, the side picture cut to its
// placeholder, and the buttons that open the maker's version-check page and its page about the
// other screen saver.
#pragma once

#include "configui/win32/dialog_window.h"

namespace aerolume::configui {

struct ConfigureContext;

class CPage5 final : public DialogWindow {
 public:
  explicit CPage5(ConfigureContext& context) : context_(context) {}
  bool Create(HWND tabs) { return DialogWindow::Create(108, tabs); }

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  ConfigureContext& context_;
};

}  // namespace aerolume::configui
