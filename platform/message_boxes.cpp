/*
 * Gives each button set's default answer, its first button, and maps an AEROLUME_MESSAGE_ANSWER
 * value onto the box's buttons.
 */
#include "platform/message_boxes.h"

namespace aerolume::platform {

Answer FirstButton(Buttons buttons) {
  switch (buttons) {
    case Buttons::YesNo: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::Ok: break;
  }
  return Answer::Ok;
}

Answer ParseAnswer(const std::string& value, Buttons buttons) {
  // Only a second button needs naming; "yes", "ok", "retry" or any other value yields the first.
  if (buttons == Buttons::YesNo && value == "no") return Answer::No;
  if (buttons == Buttons::RetryCancel && value == "cancel") return Answer::Cancel;
  return FirstButton(buttons);
}

}  // namespace aerolume::platform
