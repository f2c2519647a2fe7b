// The dialog toolkit's own checks. Debian builds wxWidgets with them on, and a failed one would
// open the toolkit's "An assertion failed!" box in front of the user, with a Stop button that ends
// the program. Here it is one line on standard error instead, and the program carries on as the
// toolkit's code does after a failed check.
#pragma once

namespace aerolume::ui {

// Installs the handler for the whole process; before the toolkit starts, whose start-up checks too.
void ReportToolkitChecksOnStandardError();

}  // namespace aerolume::ui
