/*
 * Tells whether the calling thread has a current WGL context.
 */
#include "render/current_context.h"

#include <windows.h>

namespace aerolume::render {

bool GlContextCurrent() { return ::wglGetCurrentContext() != nullptr; }

}  // namespace aerolume::render
