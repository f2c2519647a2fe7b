// The render tests' picture fixtures: the shared temporary folder and picture writers
// (tests/support), and what only these tests look for in a JPEG's bytes.
#pragma once

#include <cstddef>

#include "tests/support/files.h"
#include "tests/support/picture_writers.h"
#include "tests/support/temp_folder.h"

namespace aerolume::render::testing {

using test_support::Bytes;
using test_support::JpegBytes;
using test_support::JpegCoding;
using test_support::Solid;
using test_support::TempFolder;
using test_support::TgaBytes;
using test_support::TgaTypeHeader;
using test_support::WriteFile;

// The offset of the first frame header (baseline SOF0 FF C0 or progressive SOF2 FF C2), or 0.
inline std::size_t FrameHeaderOffset(const Bytes& jpeg) {
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i;
  }
  return 0;
}

}  // namespace aerolume::render::testing
