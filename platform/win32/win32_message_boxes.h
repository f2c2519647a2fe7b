// Message boxes on Windows: MessageBoxW with no owner, above every window (a full-screen saver's
// too), taking the foreground. With AEROLUME_MESSAGE_LOG set no box is shown: each appends
// "caption<TAB>text" to that file ("-": standard error) and answers with AEROLUME_MESSAGE_ANSWER,
// as on Linux (message_boxes.h).
#pragma once

#include "platform/message_boxes.h"

namespace aerolume::platform {

class Win32MessageBoxes final : public MessageBoxes {
 public:
  Answer Show(const std::string& caption, const std::string& text, Buttons buttons = Buttons::Ok,
              Icon icon = Icon::None) override;
};

}  // namespace aerolume::platform
