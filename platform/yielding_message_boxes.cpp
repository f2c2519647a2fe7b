#include "platform/yielding_message_boxes.h"

#include "platform/window_system.h"

namespace aerolume::platform {

Answer YieldingMessageBoxes::Show(const std::string& caption, const std::string& text,
                                  Buttons buttons, Icon icon) {
  const WindowHandle saver = windows_.FullScreenWindowHoldingInput();
  if (saver) windows_.YieldToDialog(saver);
  const Answer answer = boxes_.Show(caption, text, buttons, icon);
  // The box took the activation: the saver ends as on any loss of it, in its own loop.
  if (saver) windows_.PostMessage(saver, Msg::Activate, 0, 0);
  return answer;
}

}  // namespace aerolume::platform
