#include "configui/clouds_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/slider.h>
#include <wx/xrc/xmlres.h>

#include "configui/accessible_name.h"
#include "configui/configure_context.h"
#include "configui/render_view.h"

namespace aerolume::configui {

CPage1::CPage1(wxWindow* tabs, ConfigureContext& context, CRenderView& preview)
    : context_(context), settings_(context.services.options, preview.Scenarios(), preview) {
  wxXmlResource::Get()->LoadPanel(this, tabs, "clouds_page_102");
  skyList_ = XRCCTRL(*this, "sky_list_1009", wxCheckListBox);
  previewPlaceholder_ = XRCCTRL(*this, "placeholder_1010", wxButton);
  speedSlider_ = XRCCTRL(*this, "speed_1053", wxSlider);
  directionSlider_ = XRCCTRL(*this, "direction_1054", wxSlider);
  frequencySlider_ = XRCCTRL(*this, "frequency_1057", wxSlider);
  changeSkyCheck_ = XRCCTRL(*this, "change_sky_1056", wxCheckBox);
  randomSkyCheck_ = XRCCTRL(*this, "random_sky_1055", wxCheckBox);

  SetAccessibleName(*skyList_, "Skies");
  SetAccessibleName(*speedSlider_, "Clouds speed");
  SetAccessibleName(*directionSlider_, "Direction");
  SetAccessibleName(*frequencySlider_, "Sky change frequency");

  speedSlider_->SetValue(settings_.SpeedPosition());
  directionSlider_->SetValue(settings_.DirectionPosition());
  frequencySlider_->SetValue(settings_.FrequencyPosition());
  randomSkyCheck_->SetValue(settings_.RandomSkyChecked());
  changeSkyCheck_->SetValue(settings_.ChangeSkyChecked());
  // The slider is of no use while skies do not change, as the check box beside it says.
  frequencySlider_->Enable(settings_.FrequencyEnabled());
  context_.pagesReady = true;
  FillSkyList();

  XRCCTRL(*this, "all_on_1016", wxButton)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    OnAllOn();
  });
  XRCCTRL(*this, "all_off_1017", wxButton)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    OnAllOff();
  });
  // A click on a row's box sends both events, on the row's text only the second; the space bar
  // on a row sends the first.
  skyList_->Bind(wxEVT_CHECKLISTBOX,
                 [this](wxCommandEvent& event) { SkyListChanged(event.GetInt()); });
  skyList_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { SkyListChanged(event.GetInt()); });

  // A slider is taken over when the user lets go of it: the mouse's release, or a keyboard or
  // assistive-technology change, which comes without one.
  const auto onRelease = [](wxSlider* slider, auto takeOver) {
    slider->Bind(wxEVT_SCROLL_THUMBRELEASE, [takeOver](wxScrollEvent&) { takeOver(); });
    slider->Bind(wxEVT_SCROLL_CHANGED, [takeOver](wxScrollEvent&) { takeOver(); });
  };
  onRelease(speedSlider_, [this] {
    settings_.SpeedReleased(speedSlider_->GetValue(), directionSlider_->GetValue());
  });
  onRelease(directionSlider_,
            [this] { settings_.DirectionReleased(directionSlider_->GetValue()); });
  onRelease(frequencySlider_,
            [this] { settings_.FrequencyReleased(frequencySlider_->GetValue()); });

  changeSkyCheck_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    frequencySlider_->Enable(settings_.ChangeSkyClicked(changeSkyCheck_->GetValue()));
  });
  randomSkyCheck_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    settings_.RandomSkyClicked(randomSkyCheck_->GetValue());
  });
}

wxWindow& CPage1::Placeholder() const { return *previewPlaceholder_; }

void CPage1::FillSkyList() {
  if (!context_.pagesReady) return;
  std::vector<bool> marks;
  for (const CloudsSettings::Row& row : settings_.Rows()) {
    skyList_->Append(wxString::FromUTF8(row.path));
    marks.push_back(row.checked);
  }
  ShowMarks(marks);
  skyList_->SetSelection(wxNOT_FOUND);
}

void CPage1::ShowMarks(const std::vector<bool>& marks) {
  for (std::size_t i = 0; i < marks.size() && i < skyList_->GetCount(); ++i) {
    skyList_->Check(static_cast<unsigned>(i), marks[i]);
  }
}

void CPage1::OnAllOn() {
  if (context_.pagesReady) ShowMarks(settings_.SetAll(true));
}

void CPage1::OnAllOff() {
  if (context_.pagesReady) ShowMarks(settings_.SetAll(false));
}

void CPage1::SkyListChanged(int row) {
  if (!context_.pagesReady) return;
  changedRow_ = row;
  if (selectionPending_) return;
  selectionPending_ = true;
  CallAfter(&CPage1::TakeOverSkySelection);
}

void CPage1::TakeOverSkySelection() {
  selectionPending_ = false;
  // A mark toggled from the keyboard may come without a selected row: the toggled row then counts.
  int row = skyList_->GetSelection();
  if (row == wxNOT_FOUND) row = changedRow_;
  if (row < 0 || row >= static_cast<int>(skyList_->GetCount())) return;
  std::vector<bool> marks;
  for (unsigned i = 0; i < skyList_->GetCount(); ++i) marks.push_back(skyList_->IsChecked(i));
  settings_.SkySelected(row, marks);
}

}  // namespace aerolume::configui
