#include "platform/message_boxes.h"

#include <cstdio>
#include <iostream>

namespace aerolume::platform {
namespace {

void AppendToLog(const std::string& logPath, const std::string& line) {
  if (logPath == "-") {
    std::cerr << line << '\n' << std::flush;
    return;
  }
  if (std::FILE* file = std::fopen(logPath.c_str(), "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

}  // namespace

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

Answer DesktopMessageBoxes::Show(const std::string& caption, const std::string& text,
                                 Buttons buttons, Icon icon) {
  if (!messageLog_.empty()) {
    AppendToLog(messageLog_, MessageLogLine(caption, text));
    return ParseAnswer(messageAnswer_, buttons);
  }
  if (showDialog_) {
    if (const std::optional<Answer> answer = showDialog_(caption, text, buttons, icon))
      return *answer;
  }
  // No dialog can be shown: the message still reaches the user's terminal.
  AppendToLog("-", MessageLogLine(caption, text));
  return ParseAnswer("", buttons);
}

}  // namespace aerolume::platform
