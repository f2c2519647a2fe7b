// The General settings page on Windows (template 104): four check boxes, each bound to one flag
// of the options record, taken over at every click.
#pragma once

#include "configui/win32/dialog_window.h"

namespace aerolume::configui {

struct ConfigureContext;

class CPage3 final : public DialogWindow {
 public:
  explicit CPage3(ConfigureContext& context) : context_(context) {}
  bool Create(HWND tabs) { return DialogWindow::Create(104, tabs); }

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  ConfigureContext& context_;
};

}  // namespace aerolume::configui
