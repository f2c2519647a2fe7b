// The real dialogs, shown by the dialog module (ui_module.h), which the first of them loads.
#pragma once

#include <optional>
#include <string>

#include "platform/message_boxes.h"

namespace aerolume::configui {
struct ConfigureServices;
}

namespace aerolume::ui_loader {

// Shows a box as a dialog of the toolkit and returns its answer; nothing, with nothing shown, when
// there is no display or the module cannot be loaded (the first time, one line on standard error
// says why). For platform::DesktopMessageBoxes.
std::optional<platform::Answer> ShowDialogBox(const std::string& caption, const std::string& text,
                                              platform::Buttons buttons, platform::Icon icon);

// Runs the configuration window modally. False, after one line on standard error, when it cannot
// open: no display, no module, or the window itself failed.
bool RunConfigureWindow(const configui::ConfigureServices& services);

}  // namespace aerolume::ui_loader
