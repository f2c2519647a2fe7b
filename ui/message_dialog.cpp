#include "ui/message_dialog.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "ui/dialog_toolkit.h"

namespace aerolume::ui {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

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

Answer ShowMessageDialog(const std::string& caption, const std::string& text, Buttons buttons,
                         Icon icon) {
  const long style = wxSTAY_ON_TOP | wxCENTRE | ButtonStyle(buttons) | IconStyle(icon);
  // A box shown while a window of ours is active (the configuration window) belongs to it, so
  // that it stays in front of it and blocks it as the window's own box would.
  wxWindow* owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  if (owner && !owner->IsShown()) owner = nullptr;
  int result = 0;
  {
    wxMessageDialog dialog(owner, wxString::FromUTF8(text), wxString::FromUTF8(caption), style);
    if (buttons == Buttons::RetryCancel) dialog.SetOKCancelLabels("&Retry", "&Cancel");
    result = dialog.ShowModal();
  }
  FlushClosedWindows();
  return FromDialogResult(result, buttons);
}

}  // namespace aerolume::ui
