// The two doors into the dialog toolkit, closed, for aerolume-without-toolkit only: every message
// box becomes its unattended log line on standard error, and the configuration window says it is
// not there. Linked in place of platform/message_boxes.cpp and configui/configure_window.cpp
// (whose definitions the linker then never needs), so that the program loads neither wxWidgets
// nor GTK, and the cost of loading them shows as the difference to the real saver.
#include <cstdio>
#include <iostream>

#include "configui/configure_window.h"
#include "platform/message_boxes.h"

namespace aerolume::platform {

Answer DesktopMessageBoxes::Show(const std::string& caption, const std::string& text, Buttons buttons,
                                 Icon) {
  std::cerr << caption << '\t' << text << '\n' << std::flush;
  switch (buttons) {
    case Buttons::YesNo: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::Ok: break;
  }
  return Answer::Ok;
}

}  // namespace aerolume::platform

namespace aerolume::configui {

bool RunConfigureWindow(const ConfigureServices&) {
  std::fputs("aerolume-without-toolkit: built without the configuration window\n", stderr);
  return false;
}

}  // namespace aerolume::configui
