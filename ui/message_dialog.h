// The real message box: a modal dialog of the toolkit.
#pragma once

#include <string>

#include "platform/message_boxes.h"

namespace aerolume::ui {

// Shows the box and waits for its answer; the toolkit must be up. The box is off the screen when
// this returns.
platform::Answer ShowMessageDialog(const std::string& caption, const std::string& text,
                                   platform::Buttons buttons, platform::Icon icon);

}  // namespace aerolume::ui
