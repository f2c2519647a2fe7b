// Modal message boxes with no owner window, and the rules of their answers.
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

// The answer of a box that no one answers (unattended, no dialog, a daemon's run, a test's
// stand-in with no answer scripted): its first button.
Answer FirstButton(Buttons buttons);

// The answer named by value (AEROLUME_MESSAGE_ANSWER: ok, yes, no, retry, cancel); the box's first
// button when the value is empty or names no button of the box.
Answer ParseAnswer(const std::string& value, Buttons buttons);

}  // namespace aerolume::platform
