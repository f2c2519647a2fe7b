// The configuration window on Windows (template 101): the banner, the three pages in a tab
// control, the live preview kept over the Clouds page's placeholder, and Help, Preview, Cancel and
// OK. Modal: its own message loop, which also gives the keyboard the templates' tab order across
// the tabs and the page shown in them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "configui/configure_context.h"
#include "configui/win32/dialog_message_boxes.h"
#include "configui/win32/dialog_window.h"
#include "configui/win32/render_view.h"

namespace aerolume::configui {

class CPage1;
class CPage3;
class CPage5;

class CConfigure final : public DialogWindow {
 public:
  // services and what they name outlive the window; frameDump is the preview's (render/win32/
  // frame_dump.h).
  CConfigure(const ConfigureServices& services, const std::string& frameDump);
  ~CConfigure() override;

  // Reads the options again, sets up the preview (which reads the sky list) and the pages, shows
  // the window owned by owner (null for none), which takes no input meanwhile, and returns once
  // OK or Cancel has closed it. False when the window cannot be made.
  bool Run(HWND owner);

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnInitDialog();
  // Makes a page in the tabs' page area and gives it to tab `index`.
  void PlacePage(int index, HWND page, const RECT& area, bool shown);
  RECT PageArea() const;
  HWND PageOfTab(int index) const;
  void OnSelChanging();
  void OnSelChange();
  // Lays the preview over the placeholder and sizes its viewport to it.
  void PlacePreview();
  void OnCommand(WPARAM wParam, LPARAM lParam);
  void OnOk();
  // Keys the dialog manager does not know: Tab across the tabs and the page shown, Ctrl+Tab and
  // Ctrl+Page Up/Down between tabs, Enter on a focused button. True when handled.
  bool PreTranslate(const MSG& message);
  std::vector<HWND> TabStops() const;
  void MoveFocus(bool backwards);
  void SwitchTab(int step);

  DialogMessageBoxes boxes_;
  ConfigureServices services_;  // the caller's, with boxes_ as the boxes
  ConfigureContext context_;
  CRenderView previewView_;
  std::unique_ptr<CPage1> cloudsPage_;
  std::unique_ptr<CPage3> generalPage_;
  std::unique_ptr<CPage5> aboutPage_;
  HWND tabControl_ = nullptr;
  bool ended_ = false;
};

}  // namespace aerolume::configui
