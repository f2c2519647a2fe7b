// Whether a GL context is current on this thread, asked of the platform's GL binding: GL calls
// without one are undefined, and the picture readers also run in tools that make none.
#pragma once

namespace aerolume::render {

bool GlContextCurrent();

}  // namespace aerolume::render
