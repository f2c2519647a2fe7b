// The scene description reader on arbitrary bytes as a sky's "scene.xml".
#include "platform/fakes/recording_message_boxes.h"
#include "render/scene_description.h"
#include "tests/fuzz/fuzz_support.h"

using aerolume::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& scratch = aerolume::fuzz::Scratch();
  const std::string path = scratch.Write("scene.xml", data, size);
  aerolume::platform::RecordingMessageBoxes boxes;

  const auto description = aerolume::render::ReadSceneDescription(path, boxes);
  // A box rules out a description; a missing description with no box is not checked here.
  Require(boxes.shown.size() <= 1, "at most one box");
  if (!boxes.shown.empty()) {
    Require(!description.has_value(), "a file that could not be loaded describes nothing");
    // The caption must be the exact path that Write returned.
    Require(boxes.shown[0].caption == path, "the box names the file");
  }
  scratch.Empty();
  return 0;
}
