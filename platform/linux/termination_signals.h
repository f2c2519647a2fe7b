// SIGTERM, SIGINT and SIGHUP caught instead of ending the process at once, so that a run for a
// screen-saver daemon can end in order and with status 0.
//
// The handler only records that a signal came: it sets a flag and makes a pipe readable. A loop
// checks the flag between its steps, and its wait on the X connection also watches the pipe, so a
// signal that arrives after the check but before the wait still cuts that wait short.
#pragma once

namespace aerolume::platform {

// Installs the handlers for the rest of the process. Safe to call more than once.
void CatchTerminationSignals();

// True once one of the three signals has come after CatchTerminationSignals.
bool TerminationSignalReceived();

// A descriptor that becomes readable when the first signal comes and stays so; -1 before
// CatchTerminationSignals (nothing to watch).
int TerminationWakeDescriptor();

}  // namespace aerolume::platform
