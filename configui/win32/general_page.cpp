/*
 * Binds the General page's check boxes to flags of the shared options record through a table of
 * control ids and member pointers. WM_INITDIALOG sets each box from its flag, and each click
 * writes that box's state back at once, so the record is always current.
 */
#include "configui/win32/general_page.h"

#include <cstdint>

#include "configui/configure_context.h"
#include "settings/saver_options.h"

namespace aerolume::configui {

namespace {

using Flag = std::int32_t settings::SaverOptions::*;
struct FlagBox {
  int control;
  Flag flag;
};
// In the order the page sets them.
constexpr FlagBox kFlagBoxes[] = {
    {1023, &settings::SaverOptions::SoundsEnabled},
    {1024, &settings::SaverOptions::KeepAspect_1_6},
    {1035, &settings::SaverOptions::SleepEnabled},
    {1051, &settings::SaverOptions::IgnoreMouseMove},
};

}  // namespace

bool CPage3::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  settings::SaverOptions& options = context_.services.options;
  if (message == WM_INITDIALOG) {
    // Any nonzero flag shows as ticked.
    for (const FlagBox& box : kFlagBoxes) {
      ::CheckDlgButton(Handle(), box.control, options.*box.flag != 0 ? BST_CHECKED : 0);
    }
    result = FALSE;  // the configuration window decides the focus
    return true;
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
  // A mouse click and the space bar alike.
  for (const FlagBox& box : kFlagBoxes) {
    // A click from a control that is not in the table falls through to the default handling.
    if (box.control == LOWORD(wParam)) {
      // Whatever the flag held before, it is stored back as exactly 1 or 0.
      options.*box.flag = ::IsDlgButtonChecked(Handle(), box.control) == BST_CHECKED ? 1 : 0;
      return true;
    }
  }
  return false;
}

}  // namespace aerolume::configui
