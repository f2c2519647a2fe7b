// The saver's message boxes without the dialog toolkit, for aerolume-without-toolkit only: every box
// becomes its unattended log line on standard error. Linked in place of platform/message_boxes.cpp
// (whose definitions the linker then never needs), so that the program does not load wxWidgets
// and GTK, and the cost of loading them shows as the difference to the real saver.
#include <iostream>

#include "platform/message_boxes.h"

namespace aerolume::platform {

Answer DesktopMessageBoxes::Show(const std::string& caption, const std::string& text, Buttons buttons,
                                 Icon) {
  std::cerr << caption << '\t' << text << '\n' << std::flush;
  return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

}  // namespace aerolume::platform
