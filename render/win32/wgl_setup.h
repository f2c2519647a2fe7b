// The pixel format of a window's device context and its GL context, with WGL.
//
// On Windows the pixel format is set on a window that exists: the request chain of
// render/pixel_format_chain.h runs on the system's own ChoosePixelFormat, DescribePixelFormat tells
// whether each choice is generic, and SetPixelFormat applies the result.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "render/pixel_format_chain.h"

namespace aerolume::platform {
class MessageBoxes;
}

namespace aerolume::render {

// The system's two calls, so that the chain can be run on scripted formats in tests.
struct PixelFormatCalls {
  std::function<int(const PIXELFORMATDESCRIPTOR& request)> choose;  // 0: none
  // Fills the description of a format; false when there is none of that index.
  std::function<bool(int index, PIXELFORMATDESCRIPTOR& description)> describe;
};

// ChoosePixelFormat's form of one request: an RGBA, double-buffered window format of 32 colour
// bits with the request's depth and accumulation bits.
PIXELFORMATDESCRIPTOR WglRequest(const PixelFormatRequest& request);

// The chain on the system's answers: a format is generic when its description says
// PFD_GENERIC_FORMAT; when all three are, format 1 is used. Nothing when a request gets no format.
std::optional<ChainResult> ChooseWglPixelFormat(const PixelFormatCalls& calls);

// The chain on dc, then SetPixelFormat, with the chain's boxes for what failed (ShowPixelFormat-
// Failures); the set-up then goes on. Returns whether an accelerated accumulation buffer is
// available: the renderer's SetAccumAvailable.
bool SetupWglPixelFormat(HDC dc, platform::MessageBoxes& boxes);

// A GL context for dc's pixel format, made current; null when it cannot be made or made current.
HGLRC CreateCurrentWglContext(HDC dc);

}  // namespace aerolume::render
