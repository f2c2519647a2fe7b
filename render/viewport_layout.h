// Where the sky goes in a window: one viewport per area of the window (a monitor's part of a
// full-screen window, or the whole client), with the 1:1.6 rule applied to each.
#pragma once

#include <cstdint>

namespace aerolume::render {

// A part of the window in window pixels, y counted from the top.
struct ViewportArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// The GL viewport for one area: y counted from the bottom of the window, as GL counts it.
struct ViewportLayout {
  std::int64_t x = 0, y = 0, width = 0, height = 0;
  double aspect = 0;   // width / height, for the projection
  bool empty = false;  // the area has no room for a picture: nothing is drawn in it
};

// The viewport for area in a window windowHeight pixels high. With keepAspect the picture keeps
// 1.6 : 1 (its height is the area's width / 1.6, truncated) and is centred vertically in the
// area, reaching beyond its top and bottom when the area is wider than that.
ViewportLayout LayOutViewport(const ViewportArea& area, std::int64_t windowHeight, bool keepAspect);

}  // namespace aerolume::render
