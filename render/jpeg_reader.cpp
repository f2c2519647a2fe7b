#include "render/jpeg_reader.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "platform/file_names.h"
#include "platform/message_boxes.h"
#include "render/picture_limits.h"

namespace aerolume::render {
namespace {

// libjpeg's own working memory. A progressive picture keeps all its coefficients until the last
// scan: 2 bytes x 64 per 8 x 8 block of each component, 6 bytes a pixel for three full-size
// components, so 96 MiB at the pixel budget; the rest is room for the row buffers. Beyond it
// libjpeg stops with an error instead of allocating.
constexpr long kLibjpegMemory = static_cast<long>(kMaxPicturePixels) * 8;

// libjpeg's error manager followed by the place to return to when libjpeg gives up.
struct ErrorTrap {
  jpeg_error_mgr manager;  // first member: libjpeg's err pointer is a pointer to the trap
  std::jmp_buf jump;
};

// libjpeg's fatal-error hook: print the library's message as its standard handler does, then
// return to DecodeRows instead of ending the process.
[[noreturn]] void TrapError(j_common_ptr info) {
  (*info->err->output_message)(info);
  std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}

// Decodes file into sink. libjpeg leaves this function by longjmp on damaged data, so it owns no
// C++ object with a destructor: only the libjpeg struct, which the error path releases. The sink
// lives in the caller's frame, which the jump never leaves.
bool DecodeRows(std::FILE* file, JpegRowSink* sink) {
  jpeg_decompress_struct info;
  ErrorTrap trap;

  std::memset(&info, 0, sizeof info);  // so that destroying is safe whatever fails first
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = TrapError;
  if (setjmp(trap.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }

  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kLibjpegMemory;
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  // Judged on the header alone: jpeg_start_decompress already allocates in proportion to the
  // promised size (a progressive picture's whole coefficient store). Only greyscale and
  // three-component pictures can become RGB.
  if ((info.num_components != 1 && info.num_components != 3) ||
      !IsPictureSizeAccepted(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB;  // greyscale is expanded
  jpeg_start_decompress(&info);

  const std::size_t width = info.output_width;
  const std::size_t height = info.output_height;
  if (info.output_components != 3 || !sink->Start(width, height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    const std::size_t y = info.output_scanline;
    JSAMPROW row = sink->Row(y);
    jpeg_read_scanlines(&info, &row, 1);
    sink->RowDone(y);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Rows into a JpegImage, each straight to its place counted from the bottom.
class ImageSink final : public JpegRowSink {
 public:
  explicit ImageSink(JpegImage& image) : image_(image) {}
  bool Start(std::size_t width, std::size_t height) override {
    image_.width = static_cast<std::int32_t>(width);
    image_.height = static_cast<std::int32_t>(height);
    image_.rowBytes = 3 * image_.width;
    try {
      image_.pixels.resize(3 * width * height);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  unsigned char* Row(std::size_t y) override {
    const std::size_t rowBytes = static_cast<std::size_t>(image_.rowBytes);
    return image_.pixels.data() + (static_cast<std::size_t>(image_.height) - 1 - y) * rowBytes;
  }

 private:
  JpegImage& image_;
};

}  // namespace

bool DecodeJpeg(const std::string& path, JpegRowSink& sink, platform::MessageBoxes& boxes) {
  const std::unique_ptr<std::FILE, FileCloser> file(platform::OpenFile(path, "rb"));
  if (!file || !DecodeRows(file.get(), &sink)) {
    boxes.Show(path, "Unable to load JPG File!");
    return false;
  }
  return true;
}

std::optional<JpegImage> ReadJpeg(const std::string& path, platform::MessageBoxes& boxes) {
  JpegImage image;
  ImageSink sink(image);
  if (!DecodeJpeg(path, sink, boxes)) return std::nullopt;
  return image;
}

}  // namespace aerolume::render
