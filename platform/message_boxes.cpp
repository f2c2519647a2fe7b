#include "platform/message_boxes.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/ui_module.h"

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

// The dialog module, loaded by the first box that needs it; why it cannot be is said once.
const UiModule* DialogModule() {
  std::string whyNot;
  const UiModule* module = LoadUiModule(whyNot);
  static bool told = false;
  if (module == nullptr && !told) {
    std::cerr << "aerolume: cannot show dialogs: " << whyNot << '\n' << std::flush;
    told = true;
  }
  return module;
}

}  // namespace

bool DisplayForDialogs() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

Answer DesktopMessageBoxes::Show(const std::string& caption, const std::string& text,
                                 Buttons buttons, Icon icon) {
  if (const char* log = std::getenv("AEROLUME_MESSAGE_LOG"); log && *log) {
    AppendToLog(log, MessageLogLine(caption, text));
    const char* answer = std::getenv("AEROLUME_MESSAGE_ANSWER");
    return ParseAnswer(answer ? answer : "", buttons);
  }
  if (DisplayForDialogs()) {
    Answer answer = Answer::Ok;
    if (const UiModule* module = DialogModule();
        module && module->showMessageBox(caption.c_str(), text.c_str(), buttons, icon, &answer)) {
      return answer;
    }
  }
  // No dialog can be shown: the message still reaches the user's terminal.
  AppendToLog("-", MessageLogLine(caption, text));
  return ParseAnswer("", buttons);
}

}  // namespace aerolume::platform
