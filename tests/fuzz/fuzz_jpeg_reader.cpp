// The JPEG reader on arbitrary bytes, and the cloud's pairing of a colour and an opacity picture.
// The input is the colour file; the opacity file is the input from its second start-of-image
// marker on (two JPEGs one after the other), or the same bytes when there is none.
#include <algorithm>
#include <array>

#include "platform/fakes/recording_message_boxes.h"
#include "render/cloud_picture.h"
#include "render/jpeg_reader.h"
#include "tests/fuzz/fuzz_support.h"

using aerolume::fuzz::Require;
using aerolume::render::JpegImage;

namespace {

// Where the second JPEG starts (FF D8 FF after the first two bytes), or 0.
std::size_t SecondPictureOffset(const std::uint8_t* data, std::size_t size) {
  constexpr std::array<std::uint8_t, 3> kStart = {0xFF, 0xD8, 0xFF};
  if (size < 3) return 0;
  const std::uint8_t* found = std::search(data + 2, data + size, kStart.begin(), kStart.end());
  return found == data + size ? 0 : static_cast<std::size_t>(found - data);
}

void RequireWellFormed(const JpegImage& image) {
  Require(image.width > 0 && image.height > 0, "a decoded picture has pixels");
  Require(image.rowBytes == 3 * image.width, "rows are RGB");
  Require(image.pixels.size() == static_cast<std::size_t>(image.rowBytes) * image.height,
          "pixels fill exactly rowBytes x height");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& scratch = aerolume::fuzz::Scratch();
  const std::size_t second = SecondPictureOffset(data, size);
  const std::string colourPath = scratch.Write("cloud.jpg", data, size);
  const std::string opacityPath =
      second == 0 ? colourPath : scratch.Write("cloud-opacity.jpg", data + second, size - second);
  aerolume::platform::RecordingMessageBoxes boxes;

  const auto colour = aerolume::render::ReadJpeg(colourPath, boxes);
  const auto opacity = aerolume::render::ReadJpeg(opacityPath, boxes);
  Require(boxes.shown.size() == static_cast<std::size_t>(!colour) + static_cast<std::size_t>(!opacity),
          "one box for each picture not read, none otherwise");
  if (colour) RequireWellFormed(*colour);
  if (opacity) RequireWellFormed(*opacity);
  if (colour && opacity && colour->width == opacity->width && colour->height == opacity->height) {
    const auto rgba = aerolume::render::MergeColourAndOpacity(*colour, *opacity);
    Require(rgba.size() == static_cast<std::size_t>(colour->width) * colour->height * 4,
            "the cloud has four bytes a pixel");
    const std::size_t last = rgba.size() / 4 - 1;
    const auto* o = &opacity->pixels[last * 3];
    Require(rgba[last * 4 + 3] == (o[0] + o[1] + o[2]) / 3, "alpha is the opacity's grey level");
  }
  scratch.Empty();
  return 0;
}
