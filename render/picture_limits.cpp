/*
 * Limits a picture's sides to the current context's largest texture side (or a fixed side when
 * there is none) and limits its area to a pixel budget.
 */
#include "render/picture_limits.h"

#include <GL/gl.h>

#include "render/current_context.h"

namespace aerolume::render {

std::uint32_t MaxPictureSide() {
  if (!GlContextCurrent()) return kMaxPictureSideWithoutGl;
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  return side > 0 ? static_cast<std::uint32_t>(side) : kMaxPictureSideWithoutGl;
}

bool IsPictureSizeAccepted(std::uint64_t width, std::uint64_t height) {
  const std::uint64_t side = MaxPictureSide();
  // With a side limit of 16384, a 5000 x 4000 picture passes both side checks but fails on area:
  // 20,000,000 pixels is more than 16,777,216.
  return width >= 1 && height >= 1 && width <= side && height <= side &&
         width * height <= kMaxPicturePixels;
}

}  // namespace aerolume::render
