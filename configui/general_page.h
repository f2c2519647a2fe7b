// The General settings page (tab 1): four check boxes, each one flag of the options, taken over
// at once.
#pragma once

#include <wx/panel.h>

namespace aerolume::configui {

struct ConfigureContext;

class CPage3 final : public wxPanel {
 public:
  CPage3(wxWindow* tabs, ConfigureContext& context);
};

}  // namespace aerolume::configui
