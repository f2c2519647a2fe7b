// The two doors into the dialog toolkit, closed, for aerolume-without-toolkit only: every message
// box becomes its unattended log line on standard error, and the configuration window says it is
// not there. These stand in for everything platform/message_boxes.cpp and
// configui/configure_window.cpp give the saver, so that the linker never takes those files in and
// the program loads neither wxWidgets nor GTK; the cost of loading them then shows as the
// difference to the real saver. (Should the saver come to need more of those files, this program
// fails to link with a duplicate definition rather than quietly loading the toolkit.)
#include <cstdio>
#include <iostream>

#include "configui/configure_window.h"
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

Answer DesktopMessageBoxes::Show(const std::string& caption, const std::string& text, Buttons buttons,
                                 Icon) {
  std::cerr << MessageLogLine(caption, text) << '\n' << std::flush;
  return ParseAnswer("", buttons);
}

}  // namespace aerolume::platform

namespace aerolume::configui {

bool RunConfigureWindow(const ConfigureServices&) {
  std::fputs("aerolume-without-toolkit: built without the configuration window\n", stderr);
  return false;
}

}  // namespace aerolume::configui
