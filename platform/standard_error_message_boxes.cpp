#include "platform/standard_error_message_boxes.h"

#include <cstdio>

namespace aerolume::platform {

std::string StandardErrorLine(const std::string& caption, const std::string& text) {
  std::string line = "aerolume: " + caption + ": ";
  for (char c : text) {
    if (c == '\n') line += ' ';
    else if (c != '\r') line += c;
  }
  // A text that ended with a line break leaves a blank at the end.
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

Answer StandardErrorMessageBoxes::Show(const std::string& caption, const std::string& text,
                                       Buttons buttons, Icon) {
  // One write per line, so that lines of several savers sharing the daemon's log do not mix.
  const std::string line = StandardErrorLine(caption, text) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  return ParseAnswer("", buttons);
}

}  // namespace aerolume::platform
