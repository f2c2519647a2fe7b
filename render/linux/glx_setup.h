// Choosing a GLX framebuffer configuration for a sky window and making a GL context for it.
//
// On X11 a window's visual is fixed when the window is created, so choosing the pixel format and
// applying it are two steps: ChoosePixelFormat runs the request chain (render/pixel_format_chain.h)
// before the window exists and hands back the visual to create it with; SetupPixelFormat then
// checks the window against the choice once it exists. A "device context" is the display
// connection plus the window drawn into.
#pragma once

#include <optional>

#include "render/pixel_format_chain.h"

// The few Xlib and GLX types used here, declared as the system headers declare them, so that this
// header does not bring in Xlib's macros (None, Bool, Status, ...), which clash with other names.
typedef struct _XDisplay Display;
typedef struct __GLXFBConfigRec* GLXFBConfig;
typedef struct __GLXcontextRec* GLXContext;

namespace aerolume::platform {
class MessageBoxes;
}

namespace aerolume::render {

// Where frames are drawn and presented: a display connection and a GLX-capable window.
struct DeviceContext {
  Display* display = nullptr;
  unsigned long drawable = 0;  // the window's XID
};

// The pixel format chosen for a window yet to be created.
struct PixelFormatChoice {
  GLXFBConfig config = nullptr;
  unsigned long visualId = 0;  // create the window with this visual (render/linux/chosen_visual.h)
  int visualDepth = 0;
  bool accumAvailable = false;
  int requestsMade = 0;
  bool fellBackToFirst = false;
};

// Reads the traits of one config; of a config that is no plain window format, only those that
// tell so (the rest stay 0).
PixelFormatTraits ReadFbConfigTraits(Display* display, GLXFBConfig config);

// Runs the chain over the screen's configs. Nothing when the server offers no usable format.
std::optional<PixelFormatChoice> ChoosePixelFormat(Display* display, int screen);

// Applies a choice to a window that now exists, with the chain's boxes for what failed (no choice,
// or a window of another visual), then carries on. Returns whether an accelerated accumulation
// buffer is available: the renderer's SetAccumAvailable.
bool SetupPixelFormat(const DeviceContext& dc, const std::optional<PixelFormatChoice>& choice,
                      platform::MessageBoxes& boxes);

// Creates a compatibility (OpenGL 1.x immediate mode capable) context for the window's format and
// makes it current. Null when the context cannot be made or made current.
GLXContext CreateCurrentContext(const DeviceContext& dc, const PixelFormatChoice& choice);

// Releases the context made by CreateCurrentContext, making nothing current first if it is.
void DestroyContext(Display* display, GLXContext context);

}  // namespace aerolume::render
