#include "platform/box_line.h"

namespace aerolume::platform {

std::string BoxLine(BoxLineForm form, const std::string& caption, const std::string& text,
                    std::string_view program) {
  const bool log = form == BoxLineForm::Log;
  std::string line = log ? caption + '\t' : std::string(program) + ": " + caption + ": ";
  for (char c : text) {
    if (c == '\n') line += log ? "\\n" : " ";
    else if (c != '\r') line += c;
  }
  // A text that ended with a line break would leave blanks at the end of a terminal's line.
  if (!log) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
  }
  return line;
}

}  // namespace aerolume::platform
