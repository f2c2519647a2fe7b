// The TGA reader on arbitrary bytes: a picture of exactly the promised size, or one box and none.
#include <GL/gl.h>

#include "platform/fakes/recording_message_boxes.h"
#include "render/tga_reader.h"
#include "tests/fuzz/fuzz_support.h"

using aerolume::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& scratch = aerolume::fuzz::Scratch();
  const std::string path = scratch.Write("sun.tga", data, size);
  aerolume::platform::RecordingMessageBoxes boxes;
  aerolume::render::TgaImage image;

  if (aerolume::render::ReadTga(path, image, boxes)) {
    Require(boxes.shown.empty(), "a picture that was read showed a box");
    // Thirty-two bits gives 4 bytes per pixel. Any depth other than 24 also picks 4 here, but the
    // next check rejects such a depth.
    const std::size_t bytesPerPixel = image.bitsPerPixel == 24 ? 3 : 4;
    Require(image.bitsPerPixel == 24 || image.bitsPerPixel == 32, "depth is 24 or 32");
    Require(image.format == (bytesPerPixel == 3 ? GL_RGB : GL_RGBA), "format follows the depth");
    // Width is widened to size_t before the multiplication, so the product is taken in size_t. A 2
    // x 2 picture at 24 bits must hold exactly 2 * 2 * 3 = 12 bytes.
    Require(
        image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * bytesPerPixel,
        "pixels fill exactly width x height");
  } else {
    Require(boxes.shown.size() == 1, "a refused picture shows exactly one box");
    // A failed read must not leave part of a picture behind in the image it was given.
    Require(image.pixels.empty(), "a refused picture leaves no pixels");
  }
  // Empties the scratch area the input was written into before the next input arrives.
  scratch.Empty();
  return 0;
}
