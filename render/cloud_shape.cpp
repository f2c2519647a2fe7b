#include "render/cloud_shape.h"

#include <algorithm>
#include <cmath>

namespace aerolume::render {

RowSpan OpaqueSpan(const unsigned char* rgbaRow, int width) {
  RowSpan span;
  for (int x = 0; x < width; ++x) {
    if (rgbaRow[x * 4 + 3] == 0) continue;
    if (span.Empty()) span.first = x;
    span.last = x;
  }
  return span;
}

std::optional<TexelBox> OpaqueTexels(const unsigned char* rgba, int width, int height) {
  std::optional<TexelBox> box;
  for (int y = 0; y < height; ++y) {
    const RowSpan row = OpaqueSpan(rgba + static_cast<std::size_t>(y) * width * 4, width);
    if (row.Empty()) continue;
    if (!box) {
      box = TexelBox{row.first, y, row.last, y};
    } else {
      box->left = std::min(box->left, row.first);
      box->right = std::max(box->right, row.last);
      box->top = y;
    }
  }
  return box;
}

namespace {

// One axis of SampledPart: texels first to last of size. GL_LINEAR reads texels floor(u) and
// floor(u) + 1 for u = coordinate x size - 0.5, so texel i is read for coordinates x size in
// (i - 0.5, i + 1.5); with GL_REPEAT the last texel is also read near 0 and the first near 1.
std::pair<double, double> SampledSpan(int first, int last, int size) {
  const double n = size;
  double low = (first - 1.0) / n;  // half a texel beyond (first - 0.5) / n
  double high = (last + 2.0) / n;  // half a texel beyond (last + 1.5) / n
  if (last == size - 1) low = 0;   // wraps to the samples near 0
  if (first == 0) high = 1;        // wraps to the samples near 1
  return {std::max(0.0, low), std::min(1.0, high)};
}

// Pixels a band may add to the box below it rather than be drawn on its own. Every draw costs the
// software rasteriser memory in the frame it bins: on the shipped skies joining bands this close
// saves 15 MB of peak memory for 5% more pixels drawn.
constexpr long kJoinSlack = 2048;

long Area(const WindowBox& box) { return static_cast<long>(box.x1 - box.x0) * (box.y1 - box.y0); }

// a / b rounded down, for a negative a too.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

TexCoordRect SampledPart(const std::optional<TexelBox>& box, int width, int height) {
  if (!box) return {0, 0, 0, 0};
  const auto [s0, s1] = SampledSpan(box->left, box->right, width);
  const auto [t0, t1] = SampledSpan(box->bottom, box->top, height);
  return {static_cast<float>(s0), static_cast<float>(t0), static_cast<float>(s1),
          static_cast<float>(t1)};
}

CloudShape::CloudShape(int width, int height, std::vector<RowSpan> rows)
    : width_(width), height_(height), rows_(std::move(rows)) {
  rows_.resize(static_cast<std::size_t>(std::max(0, height_)));
  for (int y = 0; y < height_; ++y) {
    const RowSpan& row = rows_[static_cast<std::size_t>(y)];
    if (row.Empty()) continue;
    if (!box_) {
      box_ = TexelBox{row.first, y, row.last, y};
    } else {
      box_->left = std::min(box_->left, row.first);
      box_->right = std::max(box_->right, row.last);
      box_->top = y;
    }
  }
}

TexCoordRect CloudShape::Bounds() const {
  return Known() ? SampledPart(box_, width_, height_) : TexCoordRect{};
}

std::optional<std::pair<double, double>> CloudShape::SampledColumns(double t0, double t1) const {
  if (!Known()) return std::pair{0.0, 1.0};
  if (!box_) return std::nullopt;
  // The rows GL_LINEAR reads for t0 to t1, and one more on each side against rounding.
  const double low = std::floor(std::min(t0, t1) * height_ - 0.5) - 1;
  const double high = std::floor(std::max(t0, t1) * height_ - 0.5) + 2;
  RowSpan seen;
  if (high - low + 1 >= height_) {
    seen = {box_->left, box_->right};
  } else {
    for (int r = static_cast<int>(low); r <= static_cast<int>(high); ++r) {
      const RowSpan& row =
          rows_[static_cast<std::size_t>(((r % height_) + height_) % height_)];  // GL_REPEAT
      if (row.Empty()) continue;
      seen = seen.Empty() ? row
                          : RowSpan{std::min(seen.first, row.first), std::max(seen.last, row.last)};
    }
  }
  if (seen.Empty()) return std::nullopt;
  return SampledSpan(seen.first, seen.last, width_);
}

std::vector<WindowBox> CloudShape::CutBoxes(const QuadOnWindow& quad, const WindowBox& clip,
                                            int bandRows) const {
  std::vector<WindowBox> boxes;
  if (clip.Empty()) return boxes;
  if (!Known()) return {clip};
  const double dx = quad.x1 - quad.x0, dy = quad.y1 - quad.y0;
  if (!box_ || dx == 0 || dy == 0) return boxes;  // nothing shows, or the quad has no area

  // Rows of the pixels whose centres can show the picture at all, then band by band.
  const TexCoordRect bounds = Bounds();
  const double ya = quad.y0 + bounds.t0 * dy, yb = quad.y0 + bounds.t1 * dy;
  const int rowLow = static_cast<int>(std::max<double>(clip.y0, std::floor(std::min(ya, yb)) - 1));
  const int rowHigh = static_cast<int>(std::min<double>(clip.y1, std::ceil(std::max(ya, yb)) + 1));
  for (int r0 = rowLow, r1 = 0; r0 < rowHigh; r0 = r1) {
    r1 = std::min(rowHigh, (FloorDiv(r0, bandRows) + 1) * bandRows);
    const auto columns = SampledColumns((r0 + 0.5 - quad.y0) / dy, (r1 - 0.5 - quad.y0) / dy);
    if (!columns) continue;
    const double xa = quad.x0 + columns->first * dx, xb = quad.x0 + columns->second * dx;
    const WindowBox box{
        static_cast<int>(std::max<double>(clip.x0, std::floor(std::min(xa, xb)) - 1)), r0,
        static_cast<int>(std::min<double>(clip.x1, std::ceil(std::max(xa, xb)) + 1)), r1};
    if (box.Empty()) continue;
    // A band joins the one below it when that adds few pixels: one draw fewer.
    if (!boxes.empty() && boxes.back().y1 == r0) {
      WindowBox& below = boxes.back();
      const WindowBox joined{std::min(below.x0, box.x0), below.y0, std::max(below.x1, box.x1), r1};
      if (Area(joined) - Area(below) - Area(box) <= kJoinSlack) {
        below = joined;
        continue;
      }
    }
    boxes.push_back(box);
  }
  return boxes;
}

}  // namespace aerolume::render
