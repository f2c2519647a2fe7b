// For tests that cannot read the screen (Wine shows no GL drawn into a child window: the /p
// preview, the configuration window's live preview): every 50th frame's back buffer, written to a
// file as a binary PPM picture. Read before the frame is presented: the front buffer reads back
// black.
#pragma once

#include <cstdint>
#include <string>

namespace aerolume::render {

class FrameDump {
 public:
  // path: the file each dumped frame replaces (AEROLUME_FRAME_DUMP); empty for none.
  explicit FrameDump(std::string path) : path_(std::move(path)) {}

  // Called for every frame just before it is presented, with the GL context current and the
  // size of the area drawn into.
  void BeforePresent(int width, int height);

 private:
  std::string path_;
  std::int64_t frames_ = 0;
};

}  // namespace aerolume::render
