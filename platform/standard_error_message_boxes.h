// Message boxes that are never shown: each becomes one line on standard error.
//
// For runs under a screen-saver daemon, where no one could answer a dialog (a locker holds the
// keyboard and pointer) and the daemon keeps the saver's standard error in its log, and for the
// command-line tools. The line is box_line.h's terminal form, "aerolume: caption: text"; every
// box answers with its first button, as an unattended box does.
#pragma once

#include <string>

#include "platform/message_boxes.h"

namespace aerolume::platform {

class StandardErrorMessageBoxes final : public MessageBoxes {
 public:
  // program starts each line.
  explicit StandardErrorMessageBoxes(std::string program = "aerolume")
      : program_(std::move(program)) {}

  Answer Show(const std::string& caption, const std::string& text, Buttons buttons = Buttons::Ok,
              Icon icon = Icon::None) override;

 private:
  std::string program_;
};

}  // namespace aerolume::platform
