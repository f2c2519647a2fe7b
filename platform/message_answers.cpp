// The parts of the message boxes that every system shares: the unattended log line and the
// answers named by AEROLUME_MESSAGE_ANSWER.
#include "platform/message_boxes.h"

namespace aerolume::platform {

std::string MessageLogLine(const std::string& caption, const std::string& text) {
  std::string line = caption + '\t';
  for (char c : text) {
    if (c == '\n') line += "\\n";
    else if (c != '\r') line += c;
  }
  return line;
}

Answer ParseAnswer(const std::string& value, Buttons buttons) {
  switch (buttons) {
    case Buttons::YesNo: return value == "no" ? Answer::No : Answer::Yes;
    case Buttons::RetryCancel: return value == "cancel" ? Answer::Cancel : Answer::Retry;
    case Buttons::Ok: break;
  }
  return Answer::Ok;
}

}  // namespace aerolume::platform
