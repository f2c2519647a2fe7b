// The real dialogs, shown by the dialog module (ui_module.h), which the first of them loads.
#pragma once

#include <optional>
#include <string>

#include "platform/desktop_message_boxes.h"
#include "platform/environment.h"

namespace aerolume::configui {
struct ConfigureServices;
}

namespace aerolume::ui_loader {

// The display the toolkit's dialogs open: $DISPLAY, else $WAYLAND_DISPLAY; empty when there is
// none. Without one the module is not even loaded: the toolkit would come up and fail.
std::string DialogDisplay(const platform::Environment& environment);

// For platform::DesktopMessageBoxes: shows each box as a dialog of the toolkit on the dialog
// display and returns its answer; nothing, with nothing shown, when there is no display or the
// module cannot be loaded (the first time, one line on standard error says why).
platform::ShowDialog DialogBoxes(const platform::Environment& environment);

// Runs the configuration window modally on the dialog display. False, after one line on standard
// error, when it cannot open: no display, no module, or the window itself failed.
bool RunConfigureWindow(const platform::Environment& environment,
                        const configui::ConfigureServices& services);

}  // namespace aerolume::ui_loader
