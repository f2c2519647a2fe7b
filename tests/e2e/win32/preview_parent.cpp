// A window of another process for the /p preview, as the Display settings' preview monitor is:
// a visible top-level window of 320 x 240. Its handle in decimal and its client area's width and
// height are printed on one line of standard output.
// It lives until it is closed or for the seconds given on the command line (default 60).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = L"AerolumePreviewParent";
  ::RegisterClassW(&windowClass);
  const HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, L"Preview parent",
                                        WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 320, 240, nullptr,
                                        nullptr, windowClass.hInstance, nullptr);
  if (window == nullptr) return 1;
  RECT client{};
  ::GetClientRect(window, &client);
  std::printf("%llu %ld %ld\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
              client.right, client.bottom);
  std::fflush(stdout);
  ::SetTimer(window, 1, static_cast<UINT>(seconds) * 1000, nullptr);
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER) ::DestroyWindow(window);
    ::DispatchMessageW(&msg);
  }
  return 0;
}
