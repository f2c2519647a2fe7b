// The sun pictures as other tools read them: Pillow, the picture library many sky makers' tools
// are built on, and the saver's own reader must see the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/fakes/recording_message_boxes.h"
#include "render/tga_reader.h"
#include "tests/tools/skygen_test_support.h"
#include "tools/skygen/picture_files.h"
#include "tools/skygen/sky_folder.h"
#include "tools/skygen/sky_preset.h"
#include "tools/skygen/sun_painter.h"

namespace aerolume::skygen {
namespace {

// Debian's Python, where the python3-pil package puts Pillow.
constexpr const char* kPython = "/usr/bin/python3";

// Prints "WIDTH HEIGHT" on a line, then the pixels as R, G, B, A bytes, top row first.
constexpr const char* kPillowDump = R"(import sys
from PIL import Image
picture = Image.open(sys.argv[1])
picture.load()
sys.stdout.buffer.write(b"%d %d\n" % picture.size + picture.convert("RGBA").tobytes())
)";

bool PillowInstalled() {
  const std::string command = std::string(kPython) + " -c 'import PIL' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// What Pillow decodes from path, or its complaint in problem.
testing::Bytes PillowPixels(const std::string& script, const std::string& path, int& width,
                            int& height, std::string& problem) {
  const std::string command = std::string(kPython) + " " + script + " " + path + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  testing::Bytes out;
  if (pipe == nullptr) return out;
  unsigned char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.insert(out.end(), buffer, buffer + n);
  const int status = pclose(pipe);
  const auto newline = std::find(out.begin(), out.end(), '\n');
  if (status != 0 || newline == out.end() ||
      std::sscanf(std::string(out.begin(), newline).c_str(), "%d %d", &width, &height) != 2) {
    problem.assign(out.begin(), out.end());
    return {};
  }
  return testing::Bytes(newline + 1, out.end());
}

TEST(SunFilesTest, PillowAndTheSaversReaderLoadTheSamePixels) {
  if (!PillowInstalled()) {
    GTEST_SKIP() << "Pillow is not installed for " << kPython
                 << " (Debian package python3-pil; scripts/install-deps installs it)";
  }
  testing::TempFolder folder;
  const std::string script = folder.File("dump.py");
  std::ofstream(script) << kPillowDump;
  for (const SkyPreset& preset : AllPresets()) {
    SCOPED_TRACE(std::string(preset.name));
    const std::string path = folder.File(std::string(preset.name) + ".tga");
    ASSERT_TRUE(WriteBytes(path, EncodeRunLengthTga(PaintSun(preset.sun, kSunSize))));

    int width = 0, height = 0;
    std::string problem;
    const testing::Bytes pillow = PillowPixels(script, path, width, height, problem);
    ASSERT_FALSE(pillow.empty()) << "Pillow: " << problem;

    platform::RecordingMessageBoxes boxes;
    render::TgaImage ours;
    ASSERT_TRUE(render::ReadTga(path, ours, boxes));
    ASSERT_EQ(ours.width, width);
    ASSERT_EQ(ours.height, height);
    ASSERT_EQ(ours.bitsPerPixel, 32);
    ASSERT_EQ(pillow.size(), ours.pixels.size());
    // Our reader keeps the file's bottom-first rows; Pillow turns them top first.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
      const auto pillowRow = pillow.begin() + static_cast<std::ptrdiff_t>(y * row);
      const auto ourRow = ours.pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row);
      ASSERT_TRUE(std::equal(pillowRow, pillowRow + static_cast<std::ptrdiff_t>(row), ourRow))
          << "row " << y << " from the top";
    }
  }
}

}  // namespace
}  // namespace aerolume::skygen
