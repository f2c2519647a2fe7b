// The pixel format of a window's device context and its GL context, with WGL.
#pragma once

#include <windows.h>

#include <functional>

namespace aerolume::platform {
class MessageBoxes;
}

namespace aerolume::render {

// What the request chain settled on.
struct WglPixelFormat {
  int index = 0;                 // 0: none
  int requestsMade = 0;          // 1 to 3
  bool fellBackToFirst = false;  // the third choice was still generic: index 1 was taken
  bool accumAvailable = false;   // accelerated, with an accumulation buffer
  PIXELFORMATDESCRIPTOR described{};
};

// The system's two calls, so that the chain can be run on scripted formats in tests.
struct PixelFormatCalls {
  std::function<int(const PIXELFORMATDESCRIPTOR& request)> choose;
  // Fills the description of a format; false when there is none of that index.
  std::function<bool(int index, PIXELFORMATDESCRIPTOR& description)> describe;
};

// Up to three requests (RGBA, double-buffered window formats of 32 colour and 32 depth bits, with
// 64, 32, then 0 accumulation bits); the first whose chosen format is not generic (not
// PFD_GENERIC_FORMAT) ends the chain. When the third is generic too, format 1 is used instead.
// No accumulation buffer counts as available without a format.
WglPixelFormat RunWglPixelFormatChain(const PixelFormatCalls& calls);

// The chain on dc, then SetPixelFormat: "ChoosePixelFormat error" when no format was chosen and
// "SetPixelFormat error" when it is refused (caption "Error", error icon); the set-up then goes
// on.
WglPixelFormat SetupWglPixelFormat(HDC dc, platform::MessageBoxes& boxes);

// A GL context for dc's pixel format, made current; null when it cannot be made or made current.
HGLRC CreateCurrentWglContext(HDC dc);

}  // namespace aerolume::render
