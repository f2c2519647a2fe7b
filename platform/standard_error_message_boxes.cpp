#include "platform/standard_error_message_boxes.h"

#include <cstdio>

#include "platform/box_line.h"

namespace aerolume::platform {

Answer StandardErrorMessageBoxes::Show(const std::string& caption, const std::string& text,
                                       Buttons buttons, Icon) {
  // One write per line, so that lines of several savers sharing the daemon's log do not mix.
  const std::string line = BoxLine(BoxLineForm::Terminal, caption, text, program_) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  return FirstButton(buttons);
}

}  // namespace aerolume::platform
