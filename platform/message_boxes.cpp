#include "platform/message_boxes.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <cstdlib>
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

Answer FromDialogResult(int result, Buttons buttons) {
  switch (result) {
    case wxID_YES: return Answer::Yes;
    case wxID_NO: return Answer::No;
    case wxID_CANCEL: return Answer::Cancel;
    // Retry is the OK button relabelled: the toolkit's boxes have no Retry button of their own.
    case wxID_OK: return buttons == Buttons::RetryCancel ? Answer::Retry : Answer::Ok;
    default: return Answer::Ok;
  }
}

long ButtonStyle(Buttons buttons) {
  switch (buttons) {
    case Buttons::YesNo: return wxYES_NO;
    case Buttons::RetryCancel: return wxOK | wxCANCEL;
    case Buttons::Ok: break;
  }
  return wxOK;
}

long IconStyle(Icon icon) {
  switch (icon) {
    case Icon::Error: return wxICON_ERROR;
    case Icon::Question: return wxICON_QUESTION;
    case Icon::None: break;
  }
  return wxICON_NONE;
}

}  // namespace

// wxWidgets is brought up the first time it is needed, so that the saver modes pay for the
// toolkit only when they have something to say.
bool InitialiseDialogToolkit() {
  if (wxTheApp) return true;
  static const bool initialised = [] {
    // GTK would come up without a display and then fail on the first dialog.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) return false;
    // Without an application object of the GUI kind wxWidgets would start as a console program.
    wxApp::SetInstance(new wxApp());
    if (wxInitialize()) return true;
    wxApp::SetInstance(nullptr);
    return false;
  }();
  return initialised;
}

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
                                 Icon icon) {
  if (const char* log = std::getenv("AEROLUME_MESSAGE_LOG"); log && *log) {
    AppendToLog(log, MessageLogLine(caption, text));
    const char* answer = std::getenv("AEROLUME_MESSAGE_ANSWER");
    return ParseAnswer(answer ? answer : "", buttons);
  }
  if (!InitialiseDialogToolkit()) {
    // No display to show a dialog on: the message still reaches the user's terminal.
    AppendToLog("-", MessageLogLine(caption, text));
    return ParseAnswer("", buttons);
  }
  const long style = wxSTAY_ON_TOP | wxCENTRE | ButtonStyle(buttons) | IconStyle(icon);
  // A box shown while a window of ours is active (the configuration window) belongs to it, so
  // that it stays in front of it and blocks it as the window's own box would.
  wxWindow* owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  if (owner && !owner->IsShown()) owner = nullptr;
  wxMessageDialog dialog(owner, wxString::FromUTF8(text), wxString::FromUTF8(caption), style);
  if (buttons == Buttons::RetryCancel) dialog.SetOKCancelLabels("&Retry", "&Cancel");
  return FromDialogResult(dialog.ShowModal(), buttons);
}

}  // namespace aerolume::platform
