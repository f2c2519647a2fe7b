/*
 * Implements the Windows system services: the system's screen-saver-running flag, the NT-family
 * check, a password library entry wrapped as a callable, opening a URL through the shell, and a
 * millisecond clock. Each returned password callable holds the loaded library through a shared
 * pointer whose deleter is FreeLibrary, so the library is unloaded only when the last copy of that
 * callable goes.
 */
#include "platform/win32/win32_system_services.h"

#include <chrono>
#include <memory>
#include <string>

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_header.h"

#include <shellapi.h>

namespace aerolume::platform {
namespace {

// Taken during static initialisation, so MillisecondsSinceStart counts on the monotonic clock from
// start-up, not from its first call.
const auto kProcessStart = std::chrono::steady_clock::now();

using VerifyFunction = BOOL(WINAPI*)(HWND);
using ChangeFunction = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, LPVOID);

}  // namespace

void Win32SystemServices::SetScreenSaverRunning(bool running) {
  BOOL previous = FALSE;
  ::SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? TRUE : FALSE, &previous, 0);
}

// When GetVersionExW fails the answer is true.
bool Win32SystemServices::IsNtFamily() const {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  // Deprecated but still answering the one question asked here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!::GetVersionExW(&version)) return true;
#pragma GCC diagnostic pop
  return version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

SystemServices::PasswordEntry Win32SystemServices::FindPasswordEntry(std::string_view library,
                                                                     std::string_view entry) {
  const HMODULE module = ::LoadLibraryW(Widen(std::string(library)).c_str());
  if (module == nullptr) return {};
  // Copied into the returned lambda, this keeps the library loaded for as long as the entry lives;
  // on the early returns below it frees the library at once.
  const std::shared_ptr<HINSTANCE__> loaded(module, ::FreeLibrary);
  const FARPROC address = ::GetProcAddress(module, std::string(entry).c_str());
  if (address == nullptr) return {};
  // Only this exact name gets the four-argument change signature; any other name is called as the
  // one-argument verify function.
  if (entry == "PwdChangePasswordA") {
    const auto change = reinterpret_cast<ChangeFunction>(reinterpret_cast<void*>(address));
    return [loaded, change](WindowHandle) {
      return static_cast<int>(change("SCRSAVE", ::GetDesktopWindow(), 0, nullptr));
    };
  }
  const auto verify = reinterpret_cast<VerifyFunction>(reinterpret_cast<void*>(address));
  return [loaded, verify](WindowHandle window) {
    return static_cast<int>(verify(reinterpret_cast<HWND>(window)));
  };
}

void Win32SystemServices::OpenUrl(const std::string& url) {
  ::ShellExecuteW(nullptr, L"open", Widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::int64_t Win32SystemServices::MillisecondsSinceStart() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now() - kProcessStart).count();
}

}  // namespace aerolume::platform
