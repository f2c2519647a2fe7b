#include "configui/win32/about_page.h"

#include <algorithm>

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

// The side picture shows unscaled from its top-left corner, cut to the placeholder's area: the
// picture itself is cut, since a picture control may stretch its picture to its own size.
void ShowSidePictureCut(HWND picture, int width, int height) {
  const auto whole =
      reinterpret_cast<HBITMAP>(::SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
  BITMAP size{};
  if (whole == nullptr || !::GetObjectW(whole, sizeof size, &size)) return;
  width = std::min<int>(width, size.bmWidth);
  height = std::min<int>(height, size.bmHeight);
  const HDC screen = ::GetDC(nullptr);
  const HDC from = ::CreateCompatibleDC(screen), to = ::CreateCompatibleDC(screen);
  const HBITMAP cut = ::CreateCompatibleBitmap(screen, width, height);
  const HGDIOBJ fromBefore = ::SelectObject(from, whole), toBefore = ::SelectObject(to, cut);
  ::BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
  ::SelectObject(from, fromBefore);
  ::SelectObject(to, toBefore);
  ::DeleteDC(from);
  ::DeleteDC(to);
  ::ReleaseDC(nullptr, screen);
  // The control keeps the cut picture for its life; the whole one, which it loaded from the
  // template, is no longer its.
  const HANDLE before = reinterpret_cast<HANDLE>(
      ::SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(cut)));
  if (before != nullptr && before != cut) ::DeleteObject(before);
  ::SetWindowPos(picture, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool CPage5::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message == WM_INITDIALOG) {
    RECT area{};
    ::GetClientRect(Item(kSidePlaceholder), &area);
    ::ShowWindow(Item(kSidePlaceholder), SW_HIDE);
    ShowSidePictureCut(Item(kSidePicture), area.right, area.bottom);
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
