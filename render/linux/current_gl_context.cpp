/*
 * Asks GLX whether any context is current on the calling thread.
 */
#include "render/current_gl_context.h"

#include <GL/glx.h>

namespace aerolume::render {

bool HasCurrentGlContext() { return glXGetCurrentContext() != nullptr; }

}  // namespace aerolume::render
