// Modal message boxes with no owner window.
//
// The desktop implementation shows a dialog of the toolkit, which lives in the dialog module
// (ui_module.h) and is loaded and brought up by the first box that is really shown. When
// AEROLUME_MESSAGE_LOG is set no dialog is shown: each box appends "caption<TAB>text" to that file
// ("-" is standard error), line breaks in the text written as "\n", and answers with
// AEROLUME_MESSAGE_ANSWER (ok, yes, no, retry, cancel; default: the box's first button). Without a
// display, or when the module cannot be loaded, the line goes to standard error and the box
// answers with its first button.
#pragma once

#include <string>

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

class DesktopMessageBoxes final : public MessageBoxes {
 public:
  Answer Show(const std::string& caption, const std::string& text, Buttons buttons,
              Icon icon) override;
};

// True when there is a display to show dialogs on (DISPLAY or WAYLAND_DISPLAY is set). Without one
// the dialog module is not even loaded: the toolkit would come up and fail on the first dialog.
bool DisplayForDialogs();

// The unattended log line for one box: caption, a tab, the text with line breaks as "\n".
std::string MessageLogLine(const std::string& caption, const std::string& text);

// The answer named by AEROLUME_MESSAGE_ANSWER's value; the box's first button when the value is
// empty or names no button of the box.
Answer ParseAnswer(const std::string& value, Buttons buttons);

}  // namespace aerolume::platform
