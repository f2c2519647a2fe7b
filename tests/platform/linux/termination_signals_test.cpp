// Termination signals caught for a daemon's run: the process lives on with the request recorded,
// and a wait for X messages that begins after the signal came ends at once instead of sleeping
// through its timeout. Each test runs in a process of its own (gtest_discover_tests), so the
// handlers stay within it.
#include "platform/linux/termination_signals.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <csignal>

#include "platform/linux/x11_window_system.h"

using namespace aerolume::platform;

namespace {

bool Readable(int descriptor) {
  pollfd watched{descriptor, POLLIN, 0};
  return poll(&watched, 1, 0) == 1;
}

TEST(TerminationSignals, EachOfTheThreeIsRecordedInsteadOfEndingTheProcess) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    ASSERT_EXIT(
        {
          CatchTerminationSignals();
          const bool before = TerminationSignalReceived() || Readable(TerminationWakeDescriptor());
          std::raise(signal);
          const bool after = TerminationSignalReceived() && Readable(TerminationWakeDescriptor());
          std::exit(!before && after ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "")
        << "signal " << signal;
  }
}

TEST(TerminationSignals, AWaitThatBeginsAfterTheSignalReturnsAtOnce) {
  ASSERT_EXIT(
      {
        CatchTerminationSignals();
        std::raise(SIGTERM);  // between the loop's check and its wait
        X11WindowSystem windows;
        const auto start = std::chrono::steady_clock::now();
        windows.WaitForMessage(30'000);
        const auto waited = std::chrono::steady_clock::now() - start;
        // Not a measure of speed: without the wake-up the wait lasts its whole 30 seconds.
        std::exit(waited < std::chrono::seconds(10) ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(TerminationSignals, NothingToWatchUntilCaught) { EXPECT_EQ(TerminationWakeDescriptor(), -1); }

}  // namespace
