// Decoding JPEG pictures into RGB rows for the texture makers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace aerolume::platform {
class MessageBoxes;
}

namespace aerolume::render {

struct JpegImage {
  std::int32_t rowBytes = 0;  // 3 x width: every picture is expanded to RGB
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<unsigned char> pixels;  // rows bottom first, R, G, B
};

// Where DecodeJpeg puts a picture, row by row as libjpeg produces them, so that a caller can
// place or combine the rows without holding a second copy of the picture. The decoder cannot
// unwind through libjpeg: none of these may throw.
class JpegRowSink {
 public:
  virtual ~JpegRowSink() = default;
  // The picture's size, before any row; false refuses the picture, which then counts as
  // unreadable.
  virtual bool Start(std::size_t width, std::size_t height) = 0;
  // Where to decode row y (0 is the picture's top row): 3 x width bytes, R, G, B.
  virtual unsigned char* Row(std::size_t y) = 0;
  // Row y has been written.
  virtual void RowDone(std::size_t /*y*/) {}
};

// Decodes the JPEG at path with libjpeg into sink; greyscale pictures come out as RGB. A file that
// cannot be opened, is damaged, cannot be turned into RGB (CMYK), is larger than picture_limits.h
// allows or is refused by the sink gives the box "Unable to load JPG File!" with the path as
// caption, and false. The process carries on.
bool DecodeJpeg(const std::string& path, JpegRowSink& sink, platform::MessageBoxes& boxes);

// The whole picture, bottom row first, decoded straight into its place; failures as DecodeJpeg.
std::optional<JpegImage> ReadJpeg(const std::string& path, platform::MessageBoxes& boxes);

}  // namespace aerolume::render
