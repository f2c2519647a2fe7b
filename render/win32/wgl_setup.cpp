/*
 * Runs the pixel-format request chain on WGL. Each request becomes a PIXELFORMATDESCRIPTOR for
 * ChoosePixelFormat, and DescribePixelFormat reports whether the pick is generic and how many
 * accumulation bits it has. SetPixelFormat then applies the chain's result, after which a context
 * can be created for it and made current. The system calls come in through PixelFormatCalls, so
 * the choosing can also run on scripted answers.
 */
#include "render/win32/wgl_setup.h"

namespace aerolume::render {

PIXELFORMATDESCRIPTOR WglRequest(const PixelFormatRequest& request) {
  PIXELFORMATDESCRIPTOR descriptor{};
  descriptor.nSize = sizeof descriptor;
  descriptor.nVersion = 1;
  descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  descriptor.iPixelType = PFD_TYPE_RGBA;
  descriptor.cColorBits = 32;
  descriptor.cDepthBits = static_cast<BYTE>(request.depthBits);
  descriptor.cAccumBits = static_cast<BYTE>(request.accumBits);
  descriptor.iLayerType = PFD_MAIN_PLANE;
  return descriptor;
}

std::optional<ChainResult> ChooseWglPixelFormat(const PixelFormatCalls& calls) {
  // By the header's rule, the 1 passed last is the format used when every request's pick is
  // generic.
  return RunPixelFormatChain(
      [&calls](const PixelFormatRequest& request) -> std::optional<ChosenFormat> {
        const int index = calls.choose(WglRequest(request));
        // ChoosePixelFormat answers 0 when nothing matches, and this request then yields no
        // format.
        if (index == 0) return std::nullopt;
        PIXELFORMATDESCRIPTOR description{};
        // A format that cannot be described counts as accelerated, without accumulation.
        if (!calls.describe(index, description)) return ChosenFormat{std::size_t(index)};
        // A pick counts as generic when its flags carry PFD_GENERIC_FORMAT; its accumulation bits
        // go with it.
        return ChosenFormat{std::size_t(index), (description.dwFlags & PFD_GENERIC_FORMAT) != 0,
                            description.cAccumBits};
      },
      1);
}

bool SetupWglPixelFormat(HDC dc, platform::MessageBoxes& boxes) {
  const std::optional<ChainResult> choice = ChooseWglPixelFormat(
      {[dc](const PIXELFORMATDESCRIPTOR& request) { return ::ChoosePixelFormat(dc, &request); },
       [dc](int index, PIXELFORMATDESCRIPTOR& description) {
         return ::DescribePixelFormat(dc, index, sizeof description, &description) != 0;
       }});
  bool applied = false;
  if (choice) {
    const int index = static_cast<int>(choice->index);
    PIXELFORMATDESCRIPTOR description{};
    ::DescribePixelFormat(dc, index, sizeof description, &description);
    applied = ::SetPixelFormat(dc, index, &description) == TRUE;
  }
  ShowPixelFormatFailures(choice.has_value(), applied, boxes);
  return choice && choice->accumAvailable;
}

HGLRC CreateCurrentWglContext(HDC dc) {
  const HGLRC context = ::wglCreateContext(dc);
  if (context == nullptr) return nullptr;
  // A context that cannot be made current is deleted here, so the caller gets null and has nothing
  // to clean up.
  if (!::wglMakeCurrent(dc, context)) {
    ::wglDeleteContext(context);
    return nullptr;
  }
  return context;
}

}  // namespace aerolume::render
