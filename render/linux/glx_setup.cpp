/*
 * Turns the server's GLX framebuffer configs into a pixel-format choice, and then a GL context,
 * for a sky window. ChoosePixelFormat runs before the window exists: it reads each config's
 * traits, hands them to the shared chain, and keeps the chosen config with its visual's id and
 * depth. Once the window exists, SetupPixelFormat compares the window's visual with that id.
 * CreateCurrentContext then builds a context on the chosen config, and DestroyContext releases it.
 * Server calls that can fail run under an X11ErrorTrap whose Failed() is checked afterwards.
 */
#include "render/linux/glx_setup.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include "platform/linux/x11_error_trap.h"

#include <vector>

namespace aerolume::render {

namespace {

// One attribute of a config; 0 when the server does not know it.
int Attribute(Display* display, GLXFBConfig config, int attribute) {
  int value = 0;
  glXGetFBConfigAttrib(display, config, attribute, &value);
  return value;
}

}  // namespace

// Only plain window formats are ever ranked, so for the others reading stops once that is known:
// Mesa looks each config up in its list on every read, and reading all 19 traits of Xvfb's 840
// configs took about 16 ms of the start, twice what this takes.
PixelFormatTraits ReadFbConfigTraits(Display* display, GLXFBConfig config) {
  PixelFormatTraits t;
  const int drawableType = Attribute(display, config, GLX_DRAWABLE_TYPE);
  // A config without GLX_WINDOW_BIT costs one read, because the && skips the visual-id and
  // renderable reads.
  t.window = (drawableType & GLX_WINDOW_BIT) != 0 &&
             Attribute(display, config, GLX_VISUAL_ID) != 0 &&
             Attribute(display, config, GLX_X_RENDERABLE) != 0;
  if (!t.window) return t;
  t.rgba = (Attribute(display, config, GLX_RENDER_TYPE) & GLX_RGBA_BIT) != 0;
  t.doubleBuffer = Attribute(display, config, GLX_DOUBLEBUFFER) != 0;
  t.stereo = Attribute(display, config, GLX_STEREO) != 0;
  // Non-plain formats leave here with every size at 0; BestMatch skips them anyway.
  if (!t.PlainWindowFormat()) return t;
  t.trueColour = Attribute(display, config, GLX_X_VISUAL_TYPE) == GLX_TRUE_COLOR;
  // Only GLX_SLOW_CONFIG counts as slow, so a non-conformant config ranks as accelerated.
  t.slow = Attribute(display, config, GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG;
  t.red = Attribute(display, config, GLX_RED_SIZE);
  t.green = Attribute(display, config, GLX_GREEN_SIZE);
  t.blue = Attribute(display, config, GLX_BLUE_SIZE);
  t.alpha = Attribute(display, config, GLX_ALPHA_SIZE);
  t.depth = Attribute(display, config, GLX_DEPTH_SIZE);
  t.stencil = Attribute(display, config, GLX_STENCIL_SIZE);
  t.accumRed = Attribute(display, config, GLX_ACCUM_RED_SIZE);
  t.accumGreen = Attribute(display, config, GLX_ACCUM_GREEN_SIZE);
  t.accumBlue = Attribute(display, config, GLX_ACCUM_BLUE_SIZE);
  t.accumAlpha = Attribute(display, config, GLX_ACCUM_ALPHA_SIZE);
  t.samples = Attribute(display, config, GLX_SAMPLES);
  return t;
}

std::optional<PixelFormatChoice> ChoosePixelFormat(Display* display, int screen) {
  if (display == nullptr) return std::nullopt;
  int count = 0;
  GLXFBConfig* list = glXGetFBConfigs(display, screen, &count);
  if (list == nullptr) return std::nullopt;
  std::vector<PixelFormatTraits> traits;
  traits.reserve(count);
  // traits[i] describes list[i], so the chain's index can be applied to list below.
  for (int i = 0; i < count; ++i) traits.push_back(ReadFbConfigTraits(display, list[i]));

  std::optional<PixelFormatChoice> choice;
  if (const auto chain = RunPixelFormatChain(traits)) {
    GLXFBConfig config = list[chain->index];
    // A config with no visual cannot create the window, so the result stays empty even though the
    // chain chose it.
    if (XVisualInfo* info = glXGetVisualFromFBConfig(display, config)) {
      choice.emplace();
      choice->config = config;
      choice->visualId = info->visualid;
      choice->visualDepth = info->depth;
      choice->accumAvailable = chain->accumAvailable;
      choice->requestsMade = chain->requestsMade;
      choice->fellBackToFirst = chain->fellBackToFirst;
      XFree(info);
    }
  }
  XFree(list);  // the configs themselves stay valid for the life of the display connection
  return choice;
}

bool SetupPixelFormat(const DeviceContext& dc, const std::optional<PixelFormatChoice>& choice,
                      platform::MessageBoxes& boxes) {
  bool matches = false;
  // With no choice, matches stays false and both boxes appear; a choice with no window shows only
  // the SetPixelFormat box.
  if (choice && dc.display != nullptr && dc.drawable != 0) {
    XWindowAttributes attributes{};
    platform::X11ErrorTrap trap(dc.display);
    const Status ok = XGetWindowAttributes(dc.display, dc.drawable, &attributes);
    matches = !trap.Failed() && ok != 0 && attributes.visual != nullptr &&
              attributes.visual->visualid == choice->visualId;
  }
  ShowPixelFormatFailures(choice.has_value(), matches, boxes);
  // The accumulation flag comes from the choice even when the window's visual did not match.
  return choice.has_value() && choice->accumAvailable;
}

GLXContext CreateCurrentContext(const DeviceContext& dc, const PixelFormatChoice& choice) {
  if (dc.display == nullptr || dc.drawable == 0 || choice.config == nullptr) return nullptr;
  platform::X11ErrorTrap trap(dc.display);
  // A legacy context: the renderer draws in OpenGL 1.1 immediate mode.
  GLXContext context = glXCreateNewContext(dc.display, choice.config, GLX_RGBA_TYPE, nullptr, True);
  // A context made while the trap saw an error is destroyed, so the caller gets either null or a
  // usable context.
  if (context == nullptr || trap.Failed()) {
    if (context != nullptr) glXDestroyContext(dc.display, context);
    return nullptr;
  }
  // On success, the caller owns the current context and releases it with DestroyContext.
  if (!glXMakeCurrent(dc.display, dc.drawable, context) || trap.Failed()) {
    glXDestroyContext(dc.display, context);
    return nullptr;
  }
  return context;
}

void DestroyContext(Display* display, GLXContext context) {
  if (display == nullptr || context == nullptr) return;
  // The context is made not current first, so this thread is never left with a destroyed context
  // current.
  if (glXGetCurrentContext() == context) glXMakeCurrent(display, None, nullptr);
  glXDestroyContext(display, context);
}

}  // namespace aerolume::render
