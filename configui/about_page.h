// The About page (tab 2): the side picture, the version line, the version check and the other
// screen saver's page.
#pragma once

#include <wx/panel.h>

namespace aerolume::configui {

struct ConfigureContext;

class CPage5 final : public wxPanel {
 public:
  CPage5(wxWindow* tabs, ConfigureContext& context);
};

}  // namespace aerolume::configui
