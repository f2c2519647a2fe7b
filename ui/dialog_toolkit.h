// The dialog toolkit (wxWidgets on GTK 3), brought up once for the whole process: the message
// boxes and the configuration window share it.
#pragma once

#include <string>

namespace aerolume::ui {

// False when the toolkit cannot open the display named (none when display is empty). The first
// call decides for the whole process.
bool InitialiseDialogToolkit(const std::string& display);

// Sends the display server whatever the toolkit still holds back for windows it has closed, and
// waits until the server has handled it. The toolkit's loop does this on its own; after a box
// answered while the program goes on without that loop (the saver's own loop runs), the box would
// otherwise stay on the screen, answered but not gone.
void FlushClosedWindows();

}  // namespace aerolume::ui
