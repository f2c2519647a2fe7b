/*
 * Turns the shared button and icon choices into MessageBoxW style flags, shows an ownerless box,
 * and maps the pressed button back to an Answer.
 */
#include "platform/win32/message_box_dialog.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_header.h"

namespace aerolume::platform {
namespace {

UINT Style(Buttons buttons, Icon icon) {
  // MB_TOPMOST and MB_SETFOREGROUND keep the box above a full-screen saver window and give it the
  // focus.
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

std::optional<Answer> ShowMessageBoxDialog(const std::string& caption, const std::string& text,
                                           Buttons buttons, Icon icon) {
  switch (
      ::MessageBoxW(nullptr, Widen(text).c_str(), Widen(caption).c_str(), Style(buttons, icon))) {
    case IDOK: return Answer::Ok;
    case IDYES: return Answer::Yes;
    case IDNO: return Answer::No;
    case IDRETRY: return Answer::Retry;
    case IDCANCEL: return Answer::Cancel;
    // Any other return value also yields nothing, so the caller decides what an unshown box means.
    default: return std::nullopt;  // 0: no box could be made
  }
}

}  // namespace aerolume::platform
