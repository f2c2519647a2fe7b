#include "render/win32/wgl_setup.h"

#include "platform/message_boxes.h"

namespace aerolume::render {
namespace {

PIXELFORMATDESCRIPTOR Request(BYTE accumBits) {
  PIXELFORMATDESCRIPTOR request{};
  request.nSize = sizeof request;
  request.nVersion = 1;
  request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  request.iPixelType = PFD_TYPE_RGBA;
  request.cColorBits = 32;
  request.cDepthBits = 32;
  request.cAccumBits = accumBits;
  request.iLayerType = PFD_MAIN_PLANE;
  return request;
}

}  // namespace

WglPixelFormat RunWglPixelFormatChain(const PixelFormatCalls& calls) {
  WglPixelFormat result;
  bool generic = true;
  for (const BYTE accumBits : {BYTE{64}, BYTE{32}, BYTE{0}}) {
    const PIXELFORMATDESCRIPTOR request = Request(accumBits);
    ++result.requestsMade;
    result.index = calls.choose(request);
    result.described = request;
    if (result.index != 0 && !calls.describe(result.index, result.described)) {
      result.described = request;
    }
    // No format at all (index 0) describes as the request, which is not generic: the chain ends
    // there too, and the set-up shows the box.
    generic = (result.described.dwFlags & PFD_GENERIC_FORMAT) != 0;
    if (!generic) break;
  }
  if (generic) {
    result.index = 1;
    result.fellBackToFirst = true;
  }
  result.accumAvailable = result.index != 0 && !generic && result.described.cAccumBits != 0;
  return result;
}

WglPixelFormat SetupWglPixelFormat(HDC dc, platform::MessageBoxes& boxes) {
  const WglPixelFormat format = RunWglPixelFormatChain(
      {[dc](const PIXELFORMATDESCRIPTOR& request) { return ::ChoosePixelFormat(dc, &request); },
       [dc](int index, PIXELFORMATDESCRIPTOR& description) {
         return ::DescribePixelFormat(dc, index, sizeof description, &description) != 0;
       }});
  using platform::Buttons;
  using platform::Icon;
  if (format.index == 0) boxes.Show("Error", "ChoosePixelFormat error", Buttons::Ok, Icon::Error);
  if (::SetPixelFormat(dc, format.index, &format.described) != TRUE) {
    boxes.Show("Error", "SetPixelFormat error", Buttons::Ok, Icon::Error);
  }
  return format;
}

HGLRC CreateCurrentWglContext(HDC dc) {
  const HGLRC context = ::wglCreateContext(dc);
  if (context == nullptr) return nullptr;
  if (!::wglMakeCurrent(dc, context)) {
    ::wglDeleteContext(context);
    return nullptr;
  }
  return context;
}

}  // namespace aerolume::render
