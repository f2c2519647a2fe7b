// Message boxes that are never shown: each becomes one line on standard error.
//
// For runs under a screen-saver daemon, where no one could answer a dialog (a locker holds the
// keyboard and pointer) and the daemon keeps the saver's standard error in its log. The line is
// "aerolume: caption: text", with the text's line breaks as blanks; every box answers with its
// first button, as an unattended box does.
#pragma once

#include <string>

#include "platform/message_boxes.h"

namespace aerolume::platform {

class StandardErrorMessageBoxes final : public MessageBoxes {
 public:
  Answer Show(const std::string& caption, const std::string& text, Buttons buttons = Buttons::Ok,
              Icon icon = Icon::None) override;
};

// The line written for one box, without its line end.
std::string StandardErrorLine(const std::string& caption, const std::string& text);

}  // namespace aerolume::platform
