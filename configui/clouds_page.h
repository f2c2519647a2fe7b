// The Clouds settings page (tab 0): the sky list with its check marks, "All ON" and "All OFF",
// the speed, direction and sky-change settings, and the placeholder the live preview lies over.
// Every change goes at once into the options and the sky list in memory; OK writes them.
#pragma once

#include <wx/panel.h>

#include "configui/clouds_settings.h"

class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxSlider;

namespace aerolume::configui {

struct ConfigureContext;
class CRenderView;

class CPage1 final : public wxPanel {
 public:
  // A page of tabs, reading the sky list that the preview's set-up loaded.
  CPage1(wxWindow* tabs, ConfigureContext& context, CRenderView& preview);

  // Checks every row and enables every sky (also OK's answer to "no sky enabled").
  void OnAllOn();
  void OnAllOff();
  // The placeholder the preview lies over.
  wxWindow& Placeholder() const;

 private:
  void FillSkyList();
  void ShowMarks(const std::vector<bool>& marks);
  // The list's selection or a row's mark changed (one click can send two events: handled once).
  void SkyListChanged(int row);
  void TakeOverSkySelection();

  ConfigureContext& context_;
  CloudsSettings settings_;
  wxCheckListBox* skyList_;
  wxButton* previewPlaceholder_;
  wxSlider* speedSlider_;
  wxSlider* directionSlider_;
  wxSlider* frequencySlider_;
  wxCheckBox* changeSkyCheck_;
  wxCheckBox* randomSkyCheck_;
  bool selectionPending_ = false;
  int changedRow_ = -1;
};

}  // namespace aerolume::configui
