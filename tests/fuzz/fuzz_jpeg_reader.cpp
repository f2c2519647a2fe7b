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
  Require(
      boxes.shown.size() == static_cast<std::size_t>(!colour) + static_cast<std::size_t>(!opacity),
      "one box for each picture not read, none otherwise");
  if (colour) RequireWellFormed(*colour);
  if (opacity) RequireWellFormed(*opacity);
  // The cloud's pairing, as the saver makes it: both pictures decoded again, row by row.
  aerolume::platform::RecordingMessageBoxes pairingBoxes;
  aerolume::render::CloudPicture picture;
  const bool paired = picture.Read(colourPath, opacityPath, pairingBoxes);
  Require(pairingBoxes.shown.size() == boxes.shown.size(), "the pairing shows the readers' boxes");
  const bool sameSize =
      colour && opacity && colour->width == opacity->width && colour->height == opacity->height;
  Require(paired == sameSize, "a cloud picture exactly when both pictures read at one size");
  if (paired) {
    const auto& rgba = picture.Rgba();
    Require(rgba.size() == static_cast<std::size_t>(colour->width) * colour->height * 4,
            "the cloud has four bytes a pixel");
    const std::size_t last = rgba.size() / 4 - 1;
    const auto* o = &opacity->pixels[last * 3];
    Require(rgba[last * 4 + 3] == (o[0] + o[1] + o[2]) / 3, "alpha is the opacity's grey level");
    const auto box = aerolume::render::OpaqueTexels(rgba.data(), colour->width, colour->height);
    const auto bounds = picture.Shape().Bounds();
    const auto expected = aerolume::render::SampledPart(box, colour->width, colour->height);
    Require(bounds.s0 == expected.s0 && bounds.t0 == expected.t0 && bounds.s1 == expected.s1 &&
                bounds.t1 == expected.t1,
            "the shape found row by row bounds the texels with opacity");
  }
  scratch.Empty();
  return 0;
}
