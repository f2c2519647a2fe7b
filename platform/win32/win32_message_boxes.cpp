/*
 * Shows message boxes on Windows, with an unattended mode. When AEROLUME_MESSAGE_LOG is set, Show
 * writes one log line and answers from AEROLUME_MESSAGE_ANSWER without showing anything. Otherwise
 * it shows a topmost MessageBoxW and maps the pressed button back.
 */
#include "platform/win32/win32_message_boxes.h"

#include <cstdio>
#include <cstdlib>

#include "platform/file_names.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_header.h"

namespace aerolume::platform {
namespace {

std::string Variable(const wchar_t* name) {
  // An unset variable reads as empty, and an empty AEROLUME_MESSAGE_LOG leaves the unattended mode
  // off.
  const wchar_t* value = ::_wgetenv(name);
  return value ? Narrow(value) : std::string();
}

// Binary: the same lines, ended by LF alone, as on Linux.
void AppendToLog(const std::string& logPath, const std::string& line) {
  // A path of "-" sends the lines to standard error instead of a file.
  if (logPath == "-") {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    return;
  }
  // The file is opened, written and closed for each line, so the line is on disk before Show
  // returns; if it cannot be opened, the line is lost without notice.
  if (std::FILE* file = OpenFile(logPath, "ab")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

UINT Style(Buttons buttons, Icon icon) {
  UINT style = MB_TOPMOST | MB_SETFOREGROUND;
  switch (buttons) {
    case Buttons::Ok: style |= MB_OK; break;
    case Buttons::YesNo: style |= MB_YESNO; break;
    case Buttons::RetryCancel: style |= MB_RETRYCANCEL; break;
  }
  switch (icon) {
    case Icon::None: break;
    case Icon::Error: style |= MB_ICONERROR; break;
    case Icon::Question: style |= MB_ICONQUESTION; break;
  }
  return style;
}

}  // namespace

Answer Win32MessageBoxes::Show(const std::string& caption, const std::string& text, Buttons buttons,
                               Icon icon) {
  if (const std::string log = Variable(L"AEROLUME_MESSAGE_LOG"); !log.empty()) {
    AppendToLog(log, MessageLogLine(caption, text));
    // Example: "no" for a YesNo box gives No, while "cancel" for an Ok box gives Ok, its first
    // button.
    return ParseAnswer(Variable(L"AEROLUME_MESSAGE_ANSWER"), buttons);
  }
  switch (
      ::MessageBoxW(nullptr, Widen(text).c_str(), Widen(caption).c_str(), Style(buttons, icon))) {
    case IDYES: return Answer::Yes;
    case IDNO: return Answer::No;
    case IDRETRY: return Answer::Retry;
    case IDCANCEL: return Answer::Cancel;
    default: break;
  }
  // IDOK, or no box at all (0): the box's first button.
  return ParseAnswer("", buttons);
}

}  // namespace aerolume::platform
