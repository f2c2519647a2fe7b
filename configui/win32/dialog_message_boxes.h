// The configuration window's boxes: while one is up the window takes no input, as with a box it
// owns, so that OK cannot be pressed again behind a box that OK brought up.
#pragma once

#include <windows.h>

#include "platform/message_boxes.h"

namespace aerolume::configui {

class DialogMessageBoxes final : public platform::MessageBoxes {
 public:
  // boxes outlives this; they show the box itself.
  explicit DialogMessageBoxes(platform::MessageBoxes& boxes) : boxes_(boxes) {}
  // The window that waits while a box is up; none until it exists.
  void SetWindow(HWND window) { window_ = window; }

  platform::Answer Show(const std::string& caption, const std::string& text,
                        platform::Buttons buttons = platform::Buttons::Ok,
                        platform::Icon icon = platform::Icon::None) override {
    const bool disable = window_ != nullptr && ::IsWindowEnabled(window_);
    if (disable) ::EnableWindow(window_, FALSE);
    const platform::Answer answer = boxes_.Show(caption, text, buttons, icon);
    if (disable) {
      ::EnableWindow(window_, TRUE);
      ::SetForegroundWindow(window_);
    }
    return answer;
  }

 private:
  platform::MessageBoxes& boxes_;
  HWND window_ = nullptr;
};

}  // namespace aerolume::configui
