// Modal message boxes with no owner window.
//
// The desktop implementation shows a real dialog through a function it is given (on Linux the
// dialog module's, ui_loader/dialogs.h, which the first box that is really shown loads). When
// AEROLUME_MESSAGE_LOG is set no dialog is shown: each box appends "caption<TAB>text" to that file
// ("-" is standard error), line breaks in the text written as "\n", and answers with
// AEROLUME_MESSAGE_ANSWER (ok, yes, no, retry, cancel; default: the box's first button). When no
// dialog can be shown the line goes to standard error and the box answers with its first button.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/environment.h"

namespace aerolume::platform {

enum class Buttons { Ok, YesNo, RetryCancel };
enum class Icon { None, Error, Question };
enum class Answer { Ok, Yes, No, Retry, Cancel };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual Answer Show(const std::string& caption, const std::string& text,
                      Buttons buttons = Buttons::Ok, Icon icon = Icon::None) = 0;
};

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

// The unattended log line for one box: caption, a tab, the text with line breaks as "\n".
std::string MessageLogLine(const std::string& caption, const std::string& text);

// The answer named by AEROLUME_MESSAGE_ANSWER's value; the box's first button when the value is
// empty or names no button of the box.
Answer ParseAnswer(const std::string& value, Buttons buttons);

}  // namespace aerolume::platform
