/*
 * Builds the General page from its template and ties each of its four check boxes to one integer
 * flag of the shared options record, through a pointer to member. Each box starts checked when its
 * flag is nonzero, and every toggle writes 1 or 0 back at once.
 */
#include "configui/general_page.h"

#include <wx/checkbox.h>
#include <wx/xrc/xmlres.h>

#include <cstdint>

#include "configui/configure_context.h"
#include "settings/saver_options.h"

namespace aerolume::configui {

namespace {

using Flag = std::int32_t settings::SaverOptions::*;
struct FlagBox {
  const char* control;
  // A pointer to an int32 member of SaverOptions, applied to the record with .*.
  Flag flag;
};
// In the order the page sets them.
constexpr FlagBox kFlagBoxes[] = {
    {"sounds_1023", &settings::SaverOptions::SoundsEnabled},
    {"aspect_1024", &settings::SaverOptions::KeepAspect_1_6},
    {"power_1035", &settings::SaverOptions::SleepEnabled},
    {"ignore_mouse_1051", &settings::SaverOptions::IgnoreMouseMove},
};

}  // namespace

CPage3::CPage3(wxWindow* tabs, ConfigureContext& context) {
  wxXmlResource::Get()->LoadPanel(this, tabs, "general_page_104");
  settings::SaverOptions& options = context.services.options;
  for (const FlagBox& box : kFlagBoxes) {
    auto* check = XRCCTRL(*this, box.control, wxCheckBox);
    check->SetValue(options.*box.flag != 0);
    // A mouse click and the space bar alike.
    check->Bind(wxEVT_CHECKBOX, [&options, flag = box.flag, check](wxCommandEvent&) {
      options.*flag = check->GetValue() ? 1 : 0;
    });
  }
}

}  // namespace aerolume::configui
