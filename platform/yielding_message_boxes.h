// Message boxes that can be answered while a full-screen saver holds the keyboard and pointer.
//
// Before a box is shown above a full-screen saver window that holds the input, the window gives
// its hold up and stays directly below the box; once the box is answered the run ends as it does
// when another window takes the activation (the box took it). Boxes shown while no such window
// exists (before it is mapped, or after it has yielded once) are shown as they are.
#pragma once

#include "platform/message_boxes.h"

namespace aerolume::platform {

class WindowSystem;

class YieldingMessageBoxes final : public MessageBoxes {
 public:
  // Both outlive this object.
  YieldingMessageBoxes(MessageBoxes& boxes, WindowSystem& windows)
      : boxes_(boxes), windows_(windows) {}

  Answer Show(const std::string& caption, const std::string& text, Buttons buttons = Buttons::Ok,
              Icon icon = Icon::None) override;

 private:
  MessageBoxes& boxes_;
  WindowSystem& windows_;
};

}  // namespace aerolume::platform
