/*
 * Ties the Clouds page's Windows controls to CloudsSettings. WM_INITDIALOG loads the sliders and
 * check boxes from it, marks the pages ready in the shared context and fills the list view with
 * one check-box row per sky path. The list's notifications are collected and answered once through
 * a posted message, which selects any toggled row and hands the selected row with all marks to the
 * settings. Button clicks and slider releases go straight to the matching settings call, and
 * settingRows_ keeps the list's notifications caused by the page's own changes from reaching it.
 */
#include "configui/win32/clouds_page.h"

#include <commctrl.h>

#include "configui/configure_context.h"
#include "configui/win32/render_view.h"
#include "platform/win32/wide_text.h"

namespace aerolume::configui {

namespace {

enum Control {
  kSkyList = 1009,
  kPlaceholder = 1010,
  kAllOn = 1016,
  kAllOff = 1017,
  kSpeed = 1053,
  kDirection = 1054,
  kRandomSky = 1055,
  kChangeSky = 1056,
  kFrequency = 1057,
};

// Posted to the page once the list's notifications of one user action are all in.
constexpr UINT kTakeOverSkySelection = WM_APP + 1;

void SetUpSlider(HWND slider, SliderRange range, int position) {
  ::SendMessageW(slider, TBM_SETRANGEMIN, FALSE, range.min);
  ::SendMessageW(slider, TBM_SETRANGEMAX, TRUE, range.max);
  ::SendMessageW(slider, TBM_SETPOS, TRUE, position);
}

int Position(HWND slider) { return static_cast<int>(::SendMessageW(slider, TBM_GETPOS, 0, 0)); }

bool Checked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }

int SelectedRow(HWND list) {
  return static_cast<int>(
      ::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

}  // namespace

// settings_ takes the preview's sky list when the page is built, so the page is made after the
// preview's set-up.
CPage1::CPage1(ConfigureContext& context, CRenderView& preview)
    : context_(context), settings_(context.services.options, preview.Scenarios(), preview) {}

bool CPage1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      result = FALSE;  // the configuration window decides the focus
      return true;
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return false;
      OnCommand(LOWORD(wParam));
      return true;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom == kSkyList &&
          (header->code == LVN_ITEMCHANGED || header->code == NM_CLICK)) {
        if (header->code == LVN_ITEMCHANGED) {
          OnSkyListChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
        } else if (context_.pagesReady && !settingRows_ && !takeOverPending_) {
          // PostMessageW returns nonzero on success, so a failed post leaves takeOverPending_
          // false and the next notification tries again.
          takeOverPending_ = ::PostMessageW(Handle(), kTakeOverSkySelection, 0, 0);
        }
        return true;
      }
      return false;
    }
    case WM_HSCROLL:
      // The end of every move of a slider, by the mouse's release or by a key.
      if (LOWORD(wParam) == TB_ENDTRACK) OnSliderMoved(reinterpret_cast<HWND>(lParam));
      return true;
    case kTakeOverSkySelection: TakeOverSkySelection(); return true;
    default: return false;
  }
}

void CPage1::OnInitDialog() {
  skyList_ = Item(kSkyList);
  SetUpSlider(Item(kSpeed), kSpeedRange, settings_.SpeedPosition());
  SetUpSlider(Item(kDirection), kDirectionRange, settings_.DirectionPosition());
  SetUpSlider(Item(kFrequency), kFrequencyRange, settings_.FrequencyPosition());
  ::SendMessageW(Item(kFrequency), TBM_SETTICFREQ, 1, 0);
  ::CheckDlgButton(Handle(), kRandomSky, settings_.RandomSkyChecked() ? BST_CHECKED : 0);
  ::CheckDlgButton(Handle(), kChangeSky, settings_.ChangeSkyChecked() ? BST_CHECKED : 0);
  // The slider is of no use while skies do not change, as the check box beside it says.
  ::EnableWindow(Item(kFrequency), settings_.FrequencyEnabled());
  // pagesReady is set before filling, since FillSkyList and the change handlers do nothing while
  // it is false.
  context_.pagesReady = true;
  FillSkyList();
}

void CPage1::FillSkyList() {
  if (!context_.pagesReady) return;
  // Inserting rows raises list notifications; settingRows_ makes OnSkyListChanged ignore them.
  settingRows_ = true;
  ::SendMessageW(skyList_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  RECT client{};
  ::GetClientRect(skyList_, &client);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  // The single column is the client width less a vertical scroll bar's width, so text stays clear
  // of one: a 300-pixel client with a 17-pixel scroll bar gives 283.
  column.cx = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
  ::SendMessageW(skyList_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  // Marks are gathered here and set after every row exists, as ShowMarks sets check states by row
  // index.
  std::vector<bool> marks;
  int index = 0;
  for (const CloudsSettings::Row& row : settings_.Rows()) {
    std::wstring text = platform::Widen(row.path);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index++;
    item.pszText = text.data();
    ::SendMessageW(skyList_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    marks.push_back(row.checked);
  }
  settingRows_ = false;
  ShowMarks(marks);
}

void CPage1::ShowMarks(const std::vector<bool>& marks) {
  settingRows_ = true;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    ListView_SetCheckState(skyList_, static_cast<int>(i), marks[i] ? TRUE : FALSE);
  }
  settingRows_ = false;
}

// Reads each row's check state in row order, the form CloudsSettings takes with a selection.
std::vector<bool> CPage1::Marks() const {
  std::vector<bool> marks;
  const int count = static_cast<int>(::SendMessageW(skyList_, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) marks.push_back(ListView_GetCheckState(skyList_, i) != 0);
  return marks;
}

void CPage1::OnAllOn() {
  if (context_.pagesReady) ShowMarks(settings_.SetAll(true));
}

void CPage1::OnAllOff() {
  if (context_.pagesReady) ShowMarks(settings_.SetAll(false));
}

RECT CPage1::PlaceholderRect(HWND relativeTo) const {
  return RectIn(Item(kPlaceholder), relativeTo);
}

void CPage1::OnCommand(int id) {
  switch (id) {
    case kAllOn: OnAllOn(); break;
    case kAllOff: OnAllOff(); break;
    case kChangeSky:
      ::EnableWindow(Item(kFrequency), settings_.ChangeSkyClicked(Checked(Handle(), kChangeSky)));
      break;
    case kRandomSky: settings_.RandomSkyClicked(Checked(Handle(), kRandomSky)); break;
    default: break;
  }
}

void CPage1::OnSkyListChanged(const NMLISTVIEW& change) {
  // Skips notifications before set-up, during the page's own row changes, and those not about one
  // row (iItem is -1).
  if (!context_.pagesReady || settingRows_ || change.iItem < 0) return;
  if (!(change.uChanged & LVIF_STATE)) return;
  // XOR keeps the state bits that changed: a change in the state-image bits is a toggled check
  // box, and only a row that became selected counts, not one deselected.
  const UINT changed = change.uNewState ^ change.uOldState;
  const bool toggled = (changed & LVIS_STATEIMAGEMASK) != 0;
  const bool selected = (changed & LVIS_SELECTED) && (change.uNewState & LVIS_SELECTED);
  if (!toggled && !selected) return;
  // Only the last toggled row is kept until the posted take-over runs.
  if (toggled) toggledRow_ = change.iItem;
  if (!takeOverPending_) {
    takeOverPending_ = ::PostMessageW(Handle(), kTakeOverSkySelection, 0, 0);
  }
}

void CPage1::TakeOverSkySelection() {
  takeOverPending_ = false;
  // Runs after all of one action's notifications have arrived, so the selection read here is
  // settled.
  int row = SelectedRow(skyList_);
  // A toggled mark selects its row, whether clicked or toggled with the space bar.
  if (toggledRow_ >= 0 && toggledRow_ != row) {
    row = toggledRow_;
    // Selecting the row raises notifications of its own; settingRows_ keeps them from posting
    // another take-over.
    settingRows_ = true;
    ListView_SetItemState(skyList_, row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    settingRows_ = false;
  }
  toggledRow_ = -1;
  // With no selected and no toggled row there is nothing to hand to the settings.
  if (row < 0) return;
  settings_.SkySelected(row, Marks());
}

void CPage1::OnSliderMoved(HWND slider) {
  switch (::GetDlgCtrlID(slider)) {
    // The speed release also passes the direction slider's position, which the settings take
    // together with the speed.
    case kSpeed: settings_.SpeedReleased(Position(Item(kSpeed)), Position(Item(kDirection))); break;
    case kDirection: settings_.DirectionReleased(Position(slider)); break;
    case kFrequency: settings_.FrequencyReleased(Position(slider)); break;
    default: break;
  }
}

}  // namespace aerolume::configui
