#include "tools/skygen/colour_bleed.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace aerolume::skygen {
namespace {

constexpr double kFar = std::numeric_limits<double>::infinity();

// Nearest seed along one line, by the lower envelope of parabolas (Felzenszwalb and
// Huttenlocher): cost[i] is the squared distance already known at i (kFar for none); on return
// nearest[i] is the index whose parabola is lowest at i, or -1 when every cost is kFar.
void NearestAlongLine(const std::vector<double>& cost, std::vector<int>& nearest) {
  const int n = static_cast<int>(cost.size());
  std::vector<int> hull(static_cast<std::size_t>(n));
  std::vector<double> from(static_cast<std::size_t>(n) + 1);
  int k = -1;
  for (int q = 0; q < n; ++q) {
    if (cost[q] == kFar) continue;
    double s = -kFar;
    while (k >= 0) {
      const int p = hull[k];
      s = ((cost[q] + static_cast<double>(q) * q) - (cost[p] + static_cast<double>(p) * p)) /
          (2.0 * (q - p));
      if (s > from[k]) break;
      --k;
    }
    ++k;
    hull[k] = q;
    from[k] = k == 0 ? -kFar : s;
  }
  if (k < 0) {
    nearest.assign(static_cast<std::size_t>(n), -1);
    return;
  }
  int at = 0;
  for (int q = 0; q < n; ++q) {
    while (at < k && from[at + 1] < q) ++at;
    nearest[q] = hull[at];
  }
}

}  // namespace

void BleedEdgeColour(ColourPicture& colour, const GreyPicture& opacity, float shows) {
  const int w = colour.Width();
  const int h = colour.Height();
  // Down each column: the nearest texel that shows in that column.
  Grid<int> rowOfNearest(w, h);
  std::vector<double> cost(static_cast<std::size_t>(h));
  std::vector<int> nearest(static_cast<std::size_t>(h));
  bool any = false;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      const bool seed = opacity.At(x, y) >= shows;
      cost[y] = seed ? 0.0 : kFar;
      any = any || seed;
    }
    NearestAlongLine(cost, nearest);
    for (int y = 0; y < h; ++y) rowOfNearest.At(x, y) = nearest[y];
  }
  if (!any) return;
  // Along each row: the nearest of those column winners, each weighed by its own distance.
  cost.resize(static_cast<std::size_t>(w));
  nearest.resize(static_cast<std::size_t>(w));
  const ColourPicture painted = colour;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int row = rowOfNearest.At(x, y);
      cost[x] = row < 0 ? kFar : static_cast<double>(row - y) * (row - y);
    }
    NearestAlongLine(cost, nearest);
    for (int x = 0; x < w; ++x) {
      if (opacity.At(x, y) >= shows) continue;
      const int column = nearest[x];
      colour.At(x, y) = painted.At(column, rowOfNearest.At(column, y));
    }
  }
}

}  // namespace aerolume::skygen
