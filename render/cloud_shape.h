// Where a cloud picture can show: its texels whose opacity is not 0, row by row, and from them the
// window pixels of a cloud quad that drawing can change.
//
// The clouds are most of a frame's work on software GL, and most of a cloud picture is fully
// transparent. A cloud quad is therefore drawn once per band of window rows, each time cut by the
// scissor test to the columns where that band's part of the picture can show. The quad keeps its
// vertices, so every pixel drawn gets exactly the fragment it gets from the whole quad; the bands
// share no row, so no pixel is blended twice; and a pixel left out would only have received a
// fully transparent fragment.
#pragma once

#include <optional>
#include <vector>

namespace aerolume::render {

// Texels of a picture, columns left to right and rows bottom to top, both ends included.
struct TexelBox {
  int left = 0, bottom = 0, right = 0, top = 0;
};

// The columns of one texel row whose alpha is not 0, both ends included; empty when none.
struct RowSpan {
  int first = 0, last = -1;
  bool Empty() const { return last < first; }
};

// The span of the texels of one row of width RGBA pixels whose alpha is not 0.
RowSpan OpaqueSpan(const unsigned char* rgbaRow, int width);

// The box around the texels of width x height RGBA pixels (rows bottom first) whose alpha is not 0;
// nothing when every texel is fully transparent.
std::optional<TexelBox> OpaqueTexels(const unsigned char* rgba, int width, int height);

// A rectangle of texture coordinates, s from s0 to s1 and t from t0 to t1.
struct TexCoordRect {
  float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
  bool Empty() const { return s0 >= s1 || t0 >= t1; }
  bool Whole() const { return s0 <= 0 && t0 <= 0 && s1 >= 1 && t1 >= 1; }
};

// The texture coordinates outside which every sample of a width x height texture is fully
// transparent, when only the texels of box can have alpha above 0 (nothing: none can). Samples
// are taken with GL_LINEAR, which reads the two texels nearest a coordinate on each axis, and
// wrapped with GL_REPEAT, so a box touching one edge reaches the samples at the other. The result
// is widened by half a texel more than the filter needs, against the rounding of interpolated
// coordinates; it is empty when nothing can show.
TexCoordRect SampledPart(const std::optional<TexelBox>& box, int width, int height);

// A run of window pixels: columns x0 to x1 - 1, rows y0 to y1 - 1, rows counted from the bottom
// as GL counts them.
struct WindowBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Where a quad facing the viewer lands in the window: the window positions of its texture
// coordinates (0, 0) and (1, 1). Any point between maps linearly.
struct QuadOnWindow {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Bands of this many window rows are cut to their own columns when a cloud is drawn: narrower
// bands follow the cloud's outline more closely, at one more draw each.
inline constexpr int kCloudBandRows = 16;

class CloudShape {
 public:
  // Nothing known of the picture: all of it may show.
  CloudShape() = default;
  // rows: for each of the height texel rows of a width-texel picture, bottom first, the texels
  // whose alpha is not 0.
  CloudShape(int width, int height, std::vector<RowSpan> rows);

  bool Known() const { return width_ > 0; }
  bool Empty() const { return Known() && !box_; }  // nothing of the picture can show
  // The texture coordinates that can show at all; the whole picture when nothing is known.
  TexCoordRect Bounds() const;
  // The texture columns (s from, to) that samples taken at rows t0 to t1 can read a texel with
  // alpha from, widened as SampledPart widens; nothing when every one of them is transparent.
  std::optional<std::pair<double, double>> SampledColumns(double t0, double t1) const;

  // The window pixels of the quad, within clip, that drawing this picture on it can change: one
  // box per band of bandRows window rows (aligned to multiples of bandRows), a band joining the
  // box below it when that adds few pixels; no two boxes share a row. The whole clip when nothing
  // is known of the picture.
  std::vector<WindowBox> CutBoxes(const QuadOnWindow& quad, const WindowBox& clip,
                                  int bandRows) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<RowSpan> rows_;
  std::optional<TexelBox> box_;
};

}  // namespace aerolume::render
