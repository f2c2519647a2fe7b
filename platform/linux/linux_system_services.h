// The system services on Linux: POSIX processes and clocks, xdg-open for web pages, the
// termination signals; no password libraries and no "saver running" flag.
#pragma once

#include "platform/system_services.h"

namespace aerolume::platform {

class LinuxSystemServices final : public SystemServices {
 public:
  void SetScreenSaverRunning(bool running) override;
  bool IsNtFamily() const override { return true; }
  PasswordEntry FindPasswordEntry(std::string_view library, std::string_view entry) override;
  void OpenUrl(const std::string& url) override;
  std::int64_t MillisecondsSinceStart() override;
  bool TerminationRequested() override;
};

}  // namespace aerolume::platform
