// The sky list on arbitrary bytes as "defaultScenario.xml": loaded, picked from, saved into the
// scratch folder and loaded again; what was read must come back the same.
#include "platform/fakes/recording_message_boxes.h"
#include "settings/random_source.h"
#include "settings/scenario_list.h"
#include "tests/fuzz/fuzz_support.h"

using aerolume::fuzz::Require;
using aerolume::settings::ScenarioList;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& scratch = aerolume::fuzz::Scratch();
  scratch.Write("defaultScenario.xml", data, size);
  aerolume::platform::RecordingMessageBoxes boxes;
  aerolume::settings::RandomSource random(1);  // the picks of one input are the same at every run

  ScenarioList list;
  // The scratch folder alone: no user's copies.
  const aerolume::settings::SettingsFolders folders{scratch.Path()};
  if (!list.Load(folders, "defaultScenario.xml", boxes)) {
    Require(boxes.shown.size() == 1, "a list not read shows exactly one box");
    Require(list.SkyCount() == 0 && list.PickRandomSky(random) == -1, "a list not read is empty");
    scratch.Empty();
    return 0;
  }
  Require(boxes.shown.empty(), "a list read shows no box");

  for (int i = 0; i < 3; ++i) {
    const std::int32_t pick = list.PickRandomSky(random);
    Require(list.SkyCount() == 0 ? pick == -1 : pick >= 0 && pick < list.SkyCount(),
            "a pick is an entry of the list");
  }

  if (list.Save(folders, "saved.xml")) {
    ScenarioList reloaded;
    Require(reloaded.Load(folders, "saved.xml", boxes), "a saved list loads");
    Require(reloaded.SkyCount() == list.SkyCount(), "a saved list keeps its entries");
    for (std::int32_t i = 0; i < list.SkyCount(); ++i) {
      Require(reloaded.SkyPath(i) == list.SkyPath(i), "a saved list keeps its paths");
      Require(reloaded.IsSkyEnabled(i) == list.IsSkyEnabled(i), "a saved list keeps its flags");
    }
  } else {
    Require(list.SkyCount() == 0, "a list with entries can be saved");
  }
  scratch.Empty();
  return 0;
}
