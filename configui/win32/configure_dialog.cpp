/*
 * Runs the Windows configuration window in a message loop of its own. Run creates the template,
 * disables the owner and pumps messages until OK or Cancel sets ended_, passing each key first
 * through PreTranslate for Tab, Ctrl+Tab, Ctrl+Page Up/Down and Enter. Set-up loads the options
 * and creates the preview before the three tab pages, keeps each page's handle in its tab's
 * lParam, and lays the preview over the Clouds page's placeholder. Switching tabs hides the old
 * page and shows the new one, and the preview shows only on the first tab.
 */
#include "configui/win32/configure_dialog.h"

#include <commctrl.h>

#include <algorithm>

#include "configui/ok_rules.h"
#include "configui/win32/about_page.h"
#include "configui/win32/clouds_page.h"
#include "configui/win32/general_page.h"
#include "platform/maker_pages.h"
#include "platform/system_services.h"
#include "settings/options_file.h"

namespace aerolume::configui {

namespace {

constexpr int kTemplate = 101;
enum Control {
  kTabs = 1001,
  kPreview = 1034,
  kHelp = 1048,
};
constexpr wchar_t kCaption[] = L"Aerolume Screen Saver";
constexpr const wchar_t* kTabTexts[] = {L"Clouds settings", L"General settings", L"About"};

bool IsTabStop(HWND window) {
  return (::GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP) && ::IsWindowVisible(window) &&
         ::IsWindowEnabled(window);
}

bool IsPushButton(HWND window) {
  const auto code = ::SendMessageW(window, WM_GETDLGCODE, 0, 0);
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

}  // namespace

// services_ copies the given services with boxes_, made from services.boxes, in place of the
// original; context_ refers to services_, and the preview to context_.
CConfigure::CConfigure(const ConfigureServices& services, const std::string& frameDump)
    : boxes_(services.boxes),
      services_{services.folders, services.options, boxes_, services.system,
                services.framePresented},
      context_{services_},
      previewView_(context_, frameDump) {}

CConfigure::~CConfigure() {
  if (Handle()) ::DestroyWindow(Handle());
}

// Returns false only when the window cannot be created; otherwise it returns once the loop has
// ended and the window is destroyed.
bool CConfigure::Run(HWND owner) {
  if (!Create(kTemplate, owner)) return false;
  // An owner that was disabled already is left as it is, so ending does not enable it.
  const bool disableOwner = owner != nullptr && ::IsWindowEnabled(owner);
  if (disableOwner) ::EnableWindow(owner, FALSE);
  ::ShowWindow(Handle(), SW_SHOW);
  ::SetForegroundWindow(Handle());
  MSG message;
  while (!ended_) {
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    // GetMessageW returns 0 on WM_QUIT, which this loop has taken; it is posted again with the
    // same exit code.
    if (got == 0) {
      ::PostQuitMessage(static_cast<int>(message.wParam));  // for whoever runs the next loop
      break;
    }
    // A negative result is an error; the loop just ends.
    if (got < 0) break;
    // PreTranslate sees keys first, so Tab and Enter are handled there before IsDialogMessageW.
    if (PreTranslate(message) || ::IsDialogMessageW(Handle(), &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  // The owner takes input again before this window goes, so that it is the one activated next.
  if (disableOwner) ::EnableWindow(owner, TRUE);
  ::DestroyWindow(Handle());
  return true;
}

bool CConfigure::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      result = TRUE;  // the focus goes to the first control: the tabs
      return true;
    case WM_SHOWWINDOW:
      // The timer starts only when the window is being shown with the pages set up; returning
      // false leaves the message to default handling.
      if (wParam && context_.pagesReady) previewView_.StartTimer();
      return false;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom != kTabs) return false;
      if (header->code == TCN_SELCHANGING) {
        OnSelChanging();
        result = FALSE;  // the change is allowed
        return true;
      }
      if (header->code == TCN_SELCHANGE) {
        OnSelChange();
        return true;
      }
      return false;
    }
    case WM_COMMAND: OnCommand(wParam, lParam); return true;
    default: return false;
  }
}

void CConfigure::OnInitDialog() {
  boxes_.SetWindow(Handle());
  tabControl_ = Item(kTabs);
  // Values written by another run since this process started are the ones shown.
  settings::LoadOptions(services_.options, services_.folders, "options.xml", boxes_);
  ::SetWindowTextW(Handle(), kCaption);

  // The preview comes first: its set-up reads the sky list that the Clouds page shows.
  previewView_.Create(Handle());
  // Three tabs, one per entry of kTabTexts, in the order that the PlacePage indexes below follow.
  for (int i = 0; i < 3; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(kTabTexts[i]);
    ::SendMessageW(tabControl_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  cloudsPage_ = std::make_unique<CPage1>(context_, previewView_);
  cloudsPage_->Create(tabControl_);
  // One area, worked out once, is used for all three pages.
  const RECT area = PageArea();
  PlacePage(0, cloudsPage_->Handle(), area, true);
  generalPage_ = std::make_unique<CPage3>(context_);
  generalPage_->Create(tabControl_);
  PlacePage(1, generalPage_->Handle(), area, false);
  aboutPage_ = std::make_unique<CPage5>(context_);
  aboutPage_->Create(tabControl_);
  PlacePage(2, aboutPage_->Handle(), area, false);

  PlacePreview();
  previewView_.Show(true);
}

RECT CConfigure::PageArea() const {
  // Below the row of tabs, in the tabs' client coordinates, as the pages' templates were drawn
  // for.
  RECT client{}, tab{};
  ::GetClientRect(tabControl_, &client);
  ::SendMessageW(tabControl_, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
  // tab.top + tab.bottom puts the pages a top margin below the tab row: with tab.top 2 and
  // tab.bottom 22 they start at 24.
  const int top = tab.top + tab.bottom;
  // Since top is added and taken away again, the bottom edge is the client height less 2 (298 for
  // a 300-pixel client); the right edge is tab.left plus the client width less 6.
  return {tab.left, top, tab.left + (client.right - client.left) - 6,
          top + (client.bottom - client.top) - top - 2};
}

void CConfigure::PlacePage(int index, HWND page, const RECT& area, bool shown) {
  if (page == nullptr) return;
  TCITEMW item{};
  item.mask = TCIF_PARAM;
  // The page's handle rides in its tab's lParam, which PageOfTab reads back for tab switches and
  // the focus order.
  item.lParam = reinterpret_cast<LPARAM>(page);
  ::SendMessageW(tabControl_, TCM_SETITEMW, index, reinterpret_cast<LPARAM>(&item));
  ::SetWindowPos(page, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  ::ShowWindow(page, shown ? SW_SHOWNA : SW_HIDE);
}

// Null for no selected tab (-1) or a failed read.
HWND CConfigure::PageOfTab(int index) const {
  if (index < 0) return nullptr;
  TCITEMW item{};
  item.mask = TCIF_PARAM;
  if (!::SendMessageW(tabControl_, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item))) {
    return nullptr;
  }
  return reinterpret_cast<HWND>(item.lParam);
}

void CConfigure::OnSelChanging() {
  const int current = static_cast<int>(::SendMessageW(tabControl_, TCM_GETCURSEL, 0, 0));
  // Hides the page being left; OnSelChange then shows the newly selected one.
  if (HWND page = PageOfTab(current)) ::ShowWindow(page, SW_HIDE);
}

void CConfigure::OnSelChange() {
  const int current = static_cast<int>(::SendMessageW(tabControl_, TCM_GETCURSEL, 0, 0));
  if (HWND page = PageOfTab(current)) ::ShowWindow(page, SW_SHOWNA);
  // Before the pages are set up, only the page switch happens.
  if (!context_.pagesReady) return;
  // The preview belongs to the Clouds page, tab 0: any other tab hides it, and it is placed again
  // each time before being shown.
  if (current != 0) {
    previewView_.Show(false);
    return;
  }
  PlacePreview();
  previewView_.Show(true);
}

void CConfigure::PlacePreview() {
  if (cloudsPage_ && cloudsPage_->Handle()) {
    // The placeholder's rectangle is taken in this window's client coordinates, as the preview is
    // made as this window's child.
    previewView_.Place(cloudsPage_->PlaceholderRect(Handle()), true);
  }
}

void CConfigure::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Commands from controls whose parent is not this window are forwarded to that parent.
  const HWND control = reinterpret_cast<HWND>(lParam);
  // A page's control, clicked through the dialog manager (Enter on it): the page's to answer.
  if (control != nullptr && ::GetParent(control) != Handle()) {
    ::SendMessageW(::GetParent(control), WM_COMMAND, wParam, lParam);
    return;
  }
  // Only button clicks are answered below.
  if (HIWORD(wParam) != BN_CLICKED) return;
  switch (LOWORD(wParam)) {
    case IDOK: OnOk(); break;
    case IDCANCEL: ended_ = true; break;  // Cancel, Escape and the close box: nothing written
    case kPreview:
      // The argument is true when the Clouds tab (0) is selected.
      previewView_.EnterFullScreen(::SendMessageW(tabControl_, TCM_GETCURSEL, 0, 0) == 0);
      break;
    case kHelp: services_.system.OpenUrl(platform::kHelpPage); break;
    default: break;
  }
}

void CConfigure::OnOk() {
  // With no pages set up there is nothing to check or save, so OK just ends the loop.
  if (!context_.pagesReady) {
    ended_ = true;
    return;
  }
  // ConfirmAndSave gets the sky list, options, folders, boxes and a callback that checks every row
  // on the Clouds page; only the Close outcome ends the window.
  const OkOutcome outcome =
      ConfirmAndSave({previewView_.Scenarios(), services_.options, services_.folders, boxes_,
                      [this] { cloudsPage_->OnAllOn(); }});
  if (outcome == OkOutcome::Close) ended_ = true;
}

bool CConfigure::PreTranslate(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  // Only key presses aimed at this window or one of its descendants are taken.
  if (message.hwnd != Handle() && !::IsChild(Handle(), message.hwnd)) return false;
  // A negative GetKeyState means the key was down when this message was posted.
  const bool control = ::GetKeyState(VK_CONTROL) < 0;
  const bool shift = ::GetKeyState(VK_SHIFT) < 0;
  switch (message.wParam) {
    case VK_TAB:
      if (control) {
        SwitchTab(shift ? -1 : 1);
      } else {
        MoveFocus(shift);
      }
      return true;
    case VK_NEXT:
    case VK_PRIOR:
      // Page Up and Page Down without Ctrl are left to the focused control.
      if (!control) return false;
      SwitchTab(message.wParam == VK_NEXT ? 1 : -1);
      return true;
    case VK_RETURN: {
      // Enter presses the focused button, as everywhere on Windows; elsewhere it is OK.
      const HWND focus = ::GetFocus();
      // Returning false hands the key on to IsDialogMessageW.
      if (focus == nullptr || !IsPushButton(focus)) return false;
      ::SendMessageW(focus, BM_CLICK, 0, 0);
      return true;
    }
    default: return false;
  }
}

std::vector<HWND> CConfigure::TabStops() const {
  // The window's controls in template order, with the shown page's controls right after the tabs.
  std::vector<HWND> stops;
  // The page's controls are children of the page, so they are added right after the tab control
  // when the walk meets it.
  for (HWND child = ::GetWindow(Handle(), GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (IsTabStop(child)) stops.push_back(child);
    if (child != tabControl_) continue;
    const HWND page = PageOfTab(static_cast<int>(::SendMessageW(child, TCM_GETCURSEL, 0, 0)));
    if (page == nullptr) continue;
    for (HWND item = ::GetWindow(page, GW_CHILD); item != nullptr;
         item = ::GetWindow(item, GW_HWNDNEXT)) {
      if (IsTabStop(item)) stops.push_back(item);
    }
  }
  return stops;
}

void CConfigure::MoveFocus(bool backwards) {
  const std::vector<HWND> stops = TabStops();
  if (stops.empty()) return;
  const HWND focus = ::GetFocus();
  const auto count = static_cast<int>(stops.size());
  // The focused stop, else the one holding the focus (the tabs hold the page's controls too, so
  // they count only when no stop has the focus itself).
  auto at = std::find(stops.begin(), stops.end(), focus);
  if (at == stops.end()) {
    at = std::find_if(stops.begin(), stops.end(),
                      [focus](HWND stop) { return ::IsChild(stop, focus); });
  }
  // With no stop holding the focus, Tab goes to the first stop and Shift+Tab to the last.
  int next = backwards ? count - 1 : 0;
  if (at != stops.end()) {
    // Adding count - 1 steps back one with wrap-around: at index 0 of 5 stops, (0 + 4) % 5 is 4;
    // forwards from 4, (4 + 1) % 5 is 0.
    next = (static_cast<int>(at - stops.begin()) + (backwards ? count - 1 : 1)) % count;
  }
  ::SendMessageW(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(stops[next]), TRUE);
}

void CConfigure::SwitchTab(int step) {
  const auto count = static_cast<int>(::SendMessageW(tabControl_, TCM_GETITEMCOUNT, 0, 0));
  if (count == 0) return;
  const auto current = static_cast<int>(::SendMessageW(tabControl_, TCM_GETCURSEL, 0, 0));
  const HWND focus = ::GetFocus();
  // The pages are made inside the tab control, so focus on a page's control is a descendant of it.
  const bool focusInPage = focus != nullptr && ::IsChild(tabControl_, focus);
  // TCM_SETCURSEL sends no selection notifications, so both handlers are called here; with 3 tabs,
  // step -1 from tab 0 gives (0 - 1 + 3) % 3 = 2.
  OnSelChanging();
  ::SendMessageW(tabControl_, TCM_SETCURSEL, (current + step + count) % count, 0);
  OnSelChange();
  // A control of the page just hidden cannot keep the focus: the tabs take it.
  if (focusInPage) {
    ::SendMessageW(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tabControl_), TRUE);
  }
}

}  // namespace aerolume::configui
