#include "render/win32/frame_dump.h"

#include <windows.h>

#include <GL/gl.h>

#include <cstdio>
#include <vector>

#include "platform/file_names.h"
#include "platform/win32/wide_text.h"

namespace aerolume::render {
namespace {

constexpr int kDumpEvery = 50;

// Writes the back buffer as a binary PPM, rows from the top.
void WriteFrame(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // Written beside the target and moved over it, so that a reader never sees half a picture.
  const std::string temporary = path + ".part";
  std::FILE* file = platform::OpenFile(temporary, "wb");
  if (file == nullptr) return;
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  for (int row = height - 1; row >= 0; --row) {
    std::fwrite(pixels.data() + static_cast<std::size_t>(row) * width * 3, 1,
                static_cast<std::size_t>(width) * 3, file);
  }
  if (std::fclose(file) == 0) {
    ::MoveFileExW(platform::Widen(temporary).c_str(), platform::Widen(path).c_str(),
                  MOVEFILE_REPLACE_EXISTING);
  }
}

}  // namespace

void FrameDump::BeforePresent(int width, int height) {
  if (path_.empty()) return;
  if (++frames_ % kDumpEvery == 0) WriteFrame(path_, width, height);
}

}  // namespace aerolume::render
