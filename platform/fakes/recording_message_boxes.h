// Message boxes that record what was shown and answer from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/message_boxes.h"

namespace aerolume::platform {

class RecordingMessageBoxes final : public MessageBoxes {
 public:
  struct Shown {
    std::string caption;
    std::string text;
    Buttons buttons;
    Icon icon;
  };
  std::vector<Shown> shown;
  // Answers given in turn, as scripted (also one the box has no button for, to see that a caller
  // copes with any answer); when none is left, the box's first button, as the real boxes answer
  // when no one answers.
  std::deque<Answer> answers;

  Answer Show(const std::string& caption, const std::string& text, Buttons buttons = Buttons::Ok,
              Icon icon = Icon::None) override {
    shown.push_back({caption, text, buttons, icon});
    if (answers.empty()) return FirstButton(buttons);
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace aerolume::platform
