#include "ui/dialog_toolkit.h"

#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/init.h>

#include "ui/toolkit_checks.h"

namespace aerolume::ui {

bool InitialiseDialogToolkit(const std::string& display) {
  if (wxTheApp) return true;
  static const bool initialised = [&display] {
    // GTK would come up without a display and then fail on the first dialog.
    if (display.empty()) return false;
    ReportToolkitChecksOnStandardError();
    // Without an application object of the GUI kind wxWidgets would start as a console program.
    wxApp::SetInstance(new wxApp());
    if (wxInitialize()) return true;
    wxApp::SetInstance(nullptr);
    return false;
  }();
  return initialised;
}

void FlushClosedWindows() {
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_sync(display);
}

}  // namespace aerolume::ui
