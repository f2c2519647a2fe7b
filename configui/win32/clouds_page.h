// The Clouds settings page on Windows (template 102): the skies as a check-box list view, All ON
// and All OFF, the speed and direction sliders, the sky-change options and the frequency slider,
// and the placeholder the live preview lies over. What it does with the user's changes is the
// shared CloudsSettings.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "configui/clouds_settings.h"
#include "configui/win32/dialog_window.h"

namespace aerolume::configui {

struct ConfigureContext;
class CRenderView;

class CPage1 final : public DialogWindow {
 public:
  // Both outlive the page; the preview has read the sky list already.
  CPage1(ConfigureContext& context, CRenderView& preview);

  // Makes the page, hidden, as a child of the tabs. Its set-up sets PagesReady.
  bool Create(HWND tabs) { return DialogWindow::Create(kTemplate, tabs); }
  // Checks every row and enables every sky (also the OK's answer to no sky enabled).
  void OnAllOn();
  void OnAllOff();
  // The placeholder's rectangle in the client coordinates of `relativeTo`.
  RECT PlaceholderRect(HWND relativeTo) const;

 private:
  static constexpr int kTemplate = 102;

  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnInitDialog();
  void FillSkyList();
  void ShowMarks(const std::vector<bool>& marks);
  std::vector<bool> Marks() const;
  void OnCommand(int id);
  void OnSkyListChanged(const NMLISTVIEW& change);
  void TakeOverSkySelection();
  void OnSliderMoved(HWND slider);

  ConfigureContext& context_;
  CloudsSettings settings_;
  HWND skyList_ = nullptr;
  // The list's own notifications while the page sets its rows are not the user's.
  bool settingRows_ = false;
  // The list's notifications of one click or key come together: they are taken over once.
  bool takeOverPending_ = false;
  int toggledRow_ = -1;  // the row whose mark the user toggled last, until taken over
};

}  // namespace aerolume::configui
