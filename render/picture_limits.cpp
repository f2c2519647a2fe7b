#include "render/picture_limits.h"

#include "render/current_gl_context.h"

#include <GL/gl.h>

namespace aerolume::render {

std::uint32_t MaxPictureSide() {
  // GL calls without a current context are undefined, so ask first.
  if (!HasCurrentGlContext()) return kMaxPictureSideWithoutGl;
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  return side > 0 ? static_cast<std::uint32_t>(side) : kMaxPictureSideWithoutGl;
}

bool IsPictureSizeAccepted(std::uint64_t width, std::uint64_t height) {
  const std::uint64_t side = MaxPictureSide();
  return width >= 1 && height >= 1 && width <= side && height <= side &&
         width * height <= kMaxPicturePixels;
}

}  // namespace aerolume::render
