/*
 * Maps one window area, whose y counts from the top, to a GL viewport, whose y counts from the
 * bottom, optionally setting the height to width / 1.6 and centring it in the area.
 */
#include "render/viewport_layout.h"

namespace aerolume::render {

namespace {
constexpr double kKeptAspect = 1.6;
}

ViewportLayout LayOutViewport(const ViewportArea& area, std::int64_t windowHeight,
                              bool keepAspect) {
  ViewportLayout layout;
  const std::int64_t height =
      keepAspect ? static_cast<std::int64_t>(area.width / kKeptAspect) : area.height;
  const std::int64_t areaBottom = windowHeight - (static_cast<std::int64_t>(area.y) + area.height);
  layout.x = area.x;
  // Example: a 1600×1200 area at y 0 in a window 1200 high, with keepAspect, gets height 1000,
  // areaBottom 0 and y = 0 + 200 / 2 = 100.
  layout.y = areaBottom + (static_cast<std::int64_t>(area.height) - height) / 2;
  layout.width = area.width;
  layout.height = height;
  layout.empty = area.width <= 0 || height <= 0;
  if (!layout.empty) layout.aspect = static_cast<double>(area.width) / static_cast<double>(height);
  return layout;
}

}  // namespace aerolume::render
