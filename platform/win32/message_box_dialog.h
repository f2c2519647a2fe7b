// The real message box on Windows, for platform::DesktopMessageBoxes: MessageBoxW with no owner,
// above every window (a full-screen saver's too) and taking the foreground. The unattended mode
// (AEROLUME_MESSAGE_LOG) is DesktopMessageBoxes' own, as on Linux.
#pragma once

#include <optional>
#include <string>

#include "platform/message_boxes.h"

namespace aerolume::platform {

// Shows the box and returns the button chosen; nothing when no box could be shown.
std::optional<Answer> ShowMessageBoxDialog(const std::string& caption, const std::string& text,
                                           Buttons buttons, Icon icon);

}  // namespace aerolume::platform
