// The cloud picture: colour from one JPEG, opacity from the grey level of another, and the part of
// it that can show.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace aerolume::platform {
class MessageBoxes;
}

namespace aerolume::render {

// The opacity of an opacity-picture pixel: its grey level (R + G + B) / 3, truncated.
inline unsigned char OpacityOf(const unsigned char* rgb) {
  return static_cast<unsigned char>((rgb[0] + rgb[1] + rgb[2]) / 3);
}

// Writes one row of colour pixels (R, G, B) into RGBA pixels, leaving their alpha bytes alone.
void CopyColourRow(const unsigned char* rgb, unsigned char* rgba, std::size_t width);
// Writes the opacity of one row of opacity pixels into the alpha bytes of RGBA pixels.
void MergeOpacityRow(const unsigned char* rgb, unsigned char* rgba, std::size_t width);

// Texels of a picture, columns left to right and rows bottom to top, both ends included.
struct TexelBox {
  int left = 0, bottom = 0, right = 0, top = 0;
};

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

// The cloud texture's pixels, assembled with a single picture's worth of memory: the colour
// picture is decoded row by row into RGBA, then the opacity picture row by row into the alpha.
class CloudPicture {
 public:
  // Reads the colour, then the opacity picture (each shows its own box when it cannot be read).
  // True when both were read and have the same width and height; different sizes give false and
  // no box of their own.
  bool Read(const std::string& colourPath, const std::string& opacityPath, platform::MessageBoxes& boxes);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<unsigned char>& Rgba() const { return rgba_; }  // rows bottom first
  // The texels whose opacity is not 0, found while the opacity was merged.
  const std::optional<TexelBox>& Opaque() const { return opaque_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> rgba_;
  std::optional<TexelBox> opaque_;
};

}  // namespace aerolume::render
