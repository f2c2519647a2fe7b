#include "configui/win32/about_page.h"

#include "configui/configure_context.h"
#include "platform/maker_pages.h"
#include "platform/system_services.h"

namespace aerolume::configui {

namespace {

enum Control {
  kSidePlaceholder = 1042,
  kSidePicture = 1044,
  kCheckVersion = 1052,
  kTryOther = 1058,
};

}  // namespace

bool CPage5::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message == WM_INITDIALOG) {
    // The side picture shows from its top-left corner, cut to the placeholder's area; the
    // placeholder itself never shows.
    RECT area{};
    ::GetClientRect(Item(kSidePlaceholder), &area);
    ::ShowWindow(Item(kSidePlaceholder), SW_HIDE);
    ::SetWindowPos(Item(kSidePicture), nullptr, 0, 0, area.right, area.bottom,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    result = FALSE;  // the configuration window decides the focus
    return true;
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
  platform::SystemServices& system = context_.services.system;
  switch (LOWORD(wParam)) {
    case kCheckVersion: system.OpenUrl(platform::kVersionCheckPage); return true;
    case kTryOther: system.OpenUrl(platform::kOtherSaverPage); return true;
    default: return false;
  }
}

}  // namespace aerolume::configui
