/*
 * Builds the About page from its template, fits the side picture into the area a placeholder
 * button reserves and then hides that button, and makes two buttons open web pages through the
 * system services.
 */
#include "configui/about_page.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/xrc/xmlres.h>

#include "configui/configure_context.h"
#include "configui/shown_picture.h"
#include "platform/maker_pages.h"
#include "platform/system_services.h"

namespace aerolume::configui {

CPage5::CPage5(wxWindow* tabs, ConfigureContext& context) {
  wxXmlResource::Get()->LoadPanel(this, tabs, "about_page_108");
  // The side picture shows from its top-left corner, cut to the placeholder's area; the
  // placeholder itself never shows.
  wxWindow* placeholder = XRCCTRL(*this, "side_placeholder_1042", wxButton);
  const wxSize area = placeholder->GetClientSize();
  placeholder->Hide();
  CutPictureToArea(*XRCCTRL(*this, "side_picture_1044", wxStaticBitmap), area);

  // The handlers capture the SystemServices object itself, not the page or the context, so a click
  // only needs that object to be alive.
  platform::SystemServices& system = context.services.system;
  XRCCTRL(*this, "check_version_1052", wxButton)->Bind(wxEVT_BUTTON, [&system](wxCommandEvent&) {
    system.OpenUrl(platform::kVersionCheckPage);
  });
  XRCCTRL(*this, "try_other_1058", wxButton)->Bind(wxEVT_BUTTON, [&system](wxCommandEvent&) {
    system.OpenUrl(platform::kOtherSaverPage);
  });
}

}  // namespace aerolume::configui
