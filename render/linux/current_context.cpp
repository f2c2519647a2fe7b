/*
 * Reports whether the calling thread has a current GLX context.
 */
#include "render/current_context.h"

#include <GL/glx.h>

namespace aerolume::render {

bool GlContextCurrent() { return glXGetCurrentContext() != nullptr; }

}  // namespace aerolume::render
