// The message boxes of a run on the desktop.
//
// Each box is shown as a real dialog through a function it is given (on Linux the dialog
// module's, ui_loader/dialogs.h, which the first box that is really shown loads). When
// AEROLUME_MESSAGE_LOG is set no dialog is shown: each box appends its log line (box_line.h) to
// that file ("-" is standard error) and answers with AEROLUME_MESSAGE_ANSWER (ParseAnswer). When no
// dialog can be shown the log line goes to standard error and the box answers with its first
// button.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/environment.h"
#include "platform/message_boxes.h"

namespace aerolume::platform {

// Shows a box as a real dialog and returns its answer; nothing when no dialog could be shown.
using ShowDialog = std::function<std::optional<Answer>(
    const std::string& caption, const std::string& text, Buttons buttons, Icon icon)>;

class DesktopMessageBoxes final : public MessageBoxes {
 public:
  // The unattended mode's variables come from environment. Without showDialog every box that is
  // not logged becomes a line on standard error.
  explicit DesktopMessageBoxes(const Environment& environment, ShowDialog showDialog = {})
      : messageLog_(environment.messageLog),
        messageAnswer_(environment.messageAnswer),
        showDialog_(std::move(showDialog)) {}

  Answer Show(const std::string& caption, const std::string& text, Buttons buttons,
              Icon icon) override;

 private:
  std::string messageLog_;
  std::string messageAnswer_;
  ShowDialog showDialog_;
};

}  // namespace aerolume::platform
