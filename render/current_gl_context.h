// Whether this thread has a current GL context: asked of the system's GL binding (GLX, WGL), since
// GL's own calls are undefined without one.
#pragma once

namespace aerolume::render {

bool HasCurrentGlContext();

}  // namespace aerolume::render
