// The system services of a Windows screen saver.
#pragma once

#include "platform/system_services.h"

namespace aerolume::platform {

class Win32SystemServices final : public SystemServices {
 public:
  // The system's "a screen saver is running" flag (SPI_SETSCREENSAVERRUNNING).
  void SetScreenSaverRunning(bool running) override;
  // The version query's platform: every 64-bit Windows is of the NT family.
  bool IsNtFamily() const override;
  // "VerifyScreenSavePwd" is called with the window; "PwdChangePasswordA" with the provider
  // "SCRSAVE" and the desktop window, as the Display settings call it. The library stays loaded
  // while the entry is kept.
  PasswordEntry FindPasswordEntry(std::string_view library, std::string_view entry) override;
  void OpenUrl(const std::string& url) override;
  std::int64_t MillisecondsSinceStart() override;
  // Windows ends a saver by messages, never by a signal.
  bool TerminationRequested() override { return false; }
};

}  // namespace aerolume::platform
