// The monitor's power level (DPMS, read on a schedule since it sends no events) and the X server's
// own blanking, held off while a full-screen saver shows the sky.
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

#include <algorithm>

#include "platform/linux/monotonic_clock.h"
#include "platform/linux/x11_window_system.h"

namespace aerolume::platform {
namespace {

// DPMS has no events: its level is read this often.
constexpr std::int64_t kPowerPollMs = 250;

}  // namespace

bool X11WindowSystem::WatchesPower() const { return readPower_ || dpmsUsable_; }

std::int64_t X11WindowSystem::MsUntilPowerPoll() const {
  if (lastPowerPollMs_ < 0) return 0;
  return std::max<std::int64_t>(0, lastPowerPollMs_ + kPowerPollMs - MonotonicMs());
}

std::optional<PowerLevel> X11WindowSystem::ReadDpms() {
  CARD16 level = DPMSModeOn;
  BOOL enabled = False;
  if (!DPMSInfo(display_, &level, &enabled)) return std::nullopt;
  return static_cast<PowerLevel>(level);
}

void X11WindowSystem::PollMonitorPower() {
  if (!WatchesPower()) return;
  const std::int64_t nowMs = MonotonicMs();
  if (lastPowerPollMs_ >= 0 && nowMs - lastPowerPollMs_ < kPowerPollMs) return;
  lastPowerPollMs_ = nowMs;
  const std::optional<PowerLevel> reading = readPower_ ? readPower_() : ReadDpms();
  if (!reading) return;
  const PowerChange change = PowerTransition(lastPowerLevel_, *reading);
  lastPowerLevel_ = reading;
  // The system command goes to every window the program shows a sky in. X keeps the picture of a
  // window while the monitor sleeps, so no exposure follows its return: a paint stands in for it.
  for (const auto& [window, own] : own_) {
    if (!own.proc) continue;
    if (change == PowerChange::LowPower)
      posted_.push_back({window, Msg::SysCommand, kScMonitorPower, 1});
    if (change == PowerChange::Off)
      posted_.push_back({window, Msg::SysCommand, kScMonitorPower, 2});
    if (change == PowerChange::BackOn) posted_.push_back({window, Msg::Paint, 0, 0});
  }
}

// The blanking timeout is set to 0 for the run and given back afterwards. The screen-saver
// extension's suspension would be undone by the server should the program die, but it holds off
// the DPMS timers too, and the monitor going to sleep is what ends a run whose user has gone.
void X11WindowSystem::SuspendBlanking() {
  if (!display_ || savedBlanking_) return;
  SavedBlanking saved;
  XGetScreenSaver(display_, &saved.timeout, &saved.interval, &saved.preferBlanking,
                  &saved.allowExposures);
  savedBlanking_ = saved;
  if (saved.timeout != 0) {
    XSetScreenSaver(display_, 0, saved.interval, saved.preferBlanking, saved.allowExposures);
    XFlush(display_);
  }
}

void X11WindowSystem::RestoreBlanking() {
  if (!display_ || !savedBlanking_) return;
  const SavedBlanking saved = *savedBlanking_;
  savedBlanking_.reset();
  if (saved.timeout == 0) return;
  // A timeout someone chose during the run is theirs to keep.
  int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
  XGetScreenSaver(display_, &timeout, &interval, &preferBlanking, &allowExposures);
  if (timeout != 0) return;
  XSetScreenSaver(display_, saved.timeout, saved.interval, saved.preferBlanking,
                  saved.allowExposures);
  XFlush(display_);
}

}  // namespace aerolume::platform
