// The configuration window: the banner, the three tabbed pages, the live preview kept over the
// Clouds page's placeholder, and Help, Preview, Cancel and OK.
#pragma once

#include <wx/dialog.h>

#include "configui/configure_context.h"
#include "configui/render_view.h"

class wxNotebook;

namespace aerolume::configui {

class CPage1;
class CPage3;
class CPage5;

class CConfigure final : public wxDialog {
 public:
  // Reads the options again, sets up the preview (which reads the sky list), then the pages.
  explicit CConfigure(const ConfigureServices& services);

 private:
  // The placeholder's rectangle in this window's client area.
  wxRect PlaceholderRect() const;
  // Lays the preview over the placeholder and sizes its viewport to it.
  void PlacePreview(bool resizeViewport);
  void OnTabChanged(int tab);
  void OnOk();

  ConfigureContext context_;
  PreviewPixelFormat pixelFormat_;
  wxNotebook* tabControl_ = nullptr;
  CPage1* cloudsPage_ = nullptr;
  CPage3* generalPage_ = nullptr;
  CPage5* aboutPage_ = nullptr;
  CRenderView* previewView_ = nullptr;
};

}  // namespace aerolume::configui
