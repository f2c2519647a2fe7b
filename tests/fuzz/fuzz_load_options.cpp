// LoadOptions on arbitrary bytes as "options.xml"; what it read is saved and must load back the
// same.
#include "platform/fakes/recording_message_boxes.h"
#include "settings/options_file.h"
#include "tests/fuzz/fuzz_support.h"

using aerolume::fuzz::Require;
using aerolume::settings::SaverOptions;

namespace {

// Compares the thirteen options field by field, both to show that a failed load left a default
// SaverOptions untouched and that a reload matches what was first read.
bool SameOptions(const SaverOptions& a, const SaverOptions& b) {
  return a.SoundsEnabled == b.SoundsEnabled && a.KeepAspect_1_6 == b.KeepAspect_1_6 &&
         a.DoNotUseAccumBuffer == b.DoNotUseAccumBuffer && a.SleepEnabled == b.SleepEnabled &&
         a.IgnoreMouseMove == b.IgnoreMouseMove && a.RunCount == b.RunCount && a.Day == b.Day &&
         a.Month == b.Month && a.xSpeed == b.xSpeed && a.zSpeed == b.zSpeed &&
         a.changeSkyAtStartUp == b.changeSkyAtStartUp && a.changeSkyDuring == b.changeSkyDuring &&
         a.changeFrequency == b.changeFrequency;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& scratch = aerolume::fuzz::Scratch();
  scratch.Write("options.xml", data, size);
  aerolume::platform::RecordingMessageBoxes boxes;

  // The scratch folder alone: no user's copies.
  const aerolume::settings::SettingsFolders folders{scratch.Path()};
  SaverOptions options;
  // A failed load must show exactly one box and leave every compared field at its default, so
  // LoadOptions may not change fields before it knows the file reads.
  if (!aerolume::settings::LoadOptions(options, folders, "options.xml", boxes)) {
    Require(boxes.shown.size() == 1, "a file not read shows exactly one box");
    Require(SameOptions(options, SaverOptions{}), "a file not read changes nothing");
  } else {
    Require(boxes.shown.empty(), "a file read shows no box");
    // Saving under a second name makes the reload read what SaveOptions wrote rather than the
    // fuzzed bytes; the same recorder is reused, so a box shown by the reload is recorded in it
    // too.
    Require(aerolume::settings::SaveOptions(options, folders, "saved.xml"),
            "the options can be saved");
    SaverOptions reloaded;
    Require(aerolume::settings::LoadOptions(reloaded, folders, "saved.xml", boxes),
            "saved options load");
    Require(SameOptions(options, reloaded), "saved options load back the same");
  }
  // Removes options.xml and saved.xml so the next input starts from a bare folder.
  scratch.Empty();
  return 0;
}
