#include "platform/linux/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace aerolume::platform {
namespace {

// Signal handlers can reach only process-wide state.
volatile std::sig_atomic_t received = 0;
int wakePipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const int savedErrno = errno;
  received = 1;
  // One byte is enough: the pipe stays readable. Non-blocking, so a full pipe never hangs here.
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

void CatchTerminationSignals() {
  if (wakePipe[0] >= 0) return;
  // Close-on-exec: a program this process starts inherits neither end.
  if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool TerminationSignalReceived() { return received != 0; }

int TerminationWakeDescriptor() { return wakePipe[0]; }

}  // namespace aerolume::platform
