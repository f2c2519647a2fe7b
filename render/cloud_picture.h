// The cloud picture: colour from one JPEG, opacity from the grey level of another, and where it
// can show.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "render/cloud_shape.h"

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

// The cloud texture's pixels, assembled with a single picture's worth of memory: the colour
// picture is decoded row by row into RGBA, then the opacity picture row by row into the alpha.
class CloudPicture {
 public:
  // Reads the colour, then the opacity picture (each shows its own box when it cannot be read).
  // True when both were read and have the same width and height; different sizes give false and
  // no box of their own.
  bool Read(const std::string& colourPath, const std::string& opacityPath,
            platform::MessageBoxes& boxes);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<unsigned char>& Rgba() const { return rgba_; }  // rows bottom first
  // The texels whose opacity is not 0, found row by row while the opacity was merged; unknown
  // when Read failed.
  CloudShape Shape() const { return CloudShape(width_, height_, opaqueRows_); }

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> rgba_;
  std::vector<RowSpan> opaqueRows_;  // bottom row first
};

}  // namespace aerolume::render
