/*
 * Shows a box by the first route that works: the unattended log, then the dialog function, then a
 * line on standard error.
 */
#include "platform/desktop_message_boxes.h"

#include <cstdio>
#include <iostream>

#include "platform/box_line.h"

namespace aerolume::platform {
namespace {

void AppendToLog(const std::string& logPath, const std::string& line) {
  if (logPath == "-") {
    std::cerr << line << '\n' << std::flush;
    return;
  }
  // A log file that cannot be opened drops the line without a word.
  if (std::FILE* file = std::fopen(logPath.c_str(), "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

}  // namespace

Answer DesktopMessageBoxes::Show(const std::string& caption, const std::string& text,
                                 Buttons buttons, Icon icon) {
  if (!messageLog_.empty()) {
    AppendToLog(messageLog_, BoxLine(BoxLineForm::Log, caption, text));
    // Logged boxes never reach a dialog; their answer comes from the answer variable.
    return ParseAnswer(messageAnswer_, buttons);
  }
  if (showDialog_) {
    if (const std::optional<Answer> answer = showDialog_(caption, text, buttons, icon))
      return *answer;
  }
  // No dialog can be shown: the message still reaches the user's terminal.
  AppendToLog("-", BoxLine(BoxLineForm::Log, caption, text));
  return FirstButton(buttons);
}

}  // namespace aerolume::platform
