/*
 * Tells whether the calling thread has a current WGL context.
 */
#include "render/current_gl_context.h"

#include <windows.h>

namespace aerolume::render {

bool HasCurrentGlContext() { return ::wglGetCurrentContext() != nullptr; }

}  // namespace aerolume::render
