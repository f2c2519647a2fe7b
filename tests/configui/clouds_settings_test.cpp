// The Clouds settings page's rules: where its controls start, what each take-over stores and what
// it asks of the live preview.
#include "configui/clouds_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fakes/recording_message_boxes.h"
#include "settings/saver_options.h"
#include "settings/scenario_list.h"
#include "settings/temp_folder.h"

using namespace aerolume;
using configui::CloudsSettings;
using settings::testing::TempFolder;
using settings::testing::WriteText;

namespace {

// What the page asked of the preview, in order.
class RecordingPreview final : public configui::PreviewSky {
 public:
  // Each call the page made, spelt as the method name and its argument (for example "SetZSpeed
  // 70"), so tests compare the whole sequence at once.
  std::vector<std::string> calls;
  void ShowSky(const std::string& skyPath) override { calls.push_back("ShowSky " + skyPath); }
  void SetZSpeed(std::int32_t value) override {
    calls.push_back("SetZSpeed " + std::to_string(value));
  }
  void SetXSpeed(std::int32_t value) override {
    calls.push_back("SetXSpeed " + std::to_string(value));
  }
};

// Three skies, the second disabled, as "defaultScenario.xml" holds them.
class CloudsPage : public ::testing::Test {
 protected:
  // Each test starts from the same three skies in a fresh temporary folder. A failed load stops
  // the test here rather than leaving it with an empty list.
  void SetUp() override {
    WriteText(folder_.PathOf("defaultScenario.xml"),
              "<?xml version=\"1.0\" ?>\n<SCENARIO>\n    <Scenes>\n"
              "        <Scene path=\"first\" enabled=\"1\" />\n"
              "        <Scene path=\"second\" enabled=\"0\" />\n"
              "        <Scene path=\"third\" enabled=\"1\" />\n"
              "    </Scenes>\n</SCENARIO>\n");
    ASSERT_TRUE(skies_.Load(folder_.Folders(), "defaultScenario.xml", boxes_));
  }
  // The enabled flag of each sky in list order, read back from the ScenarioList to check what the
  // page stored in it.
  std::vector<bool> Flags() const {
    std::vector<bool> flags;
    for (int i = 0; i < skies_.SkyCount(); ++i) flags.push_back(skies_.IsSkyEnabled(i));
    return flags;
  }

  TempFolder folder_;
  platform::RecordingMessageBoxes boxes_;
  settings::ScenarioList skies_;
  settings::SaverOptions options_;
  RecordingPreview preview_;
};

TEST_F(CloudsPage, ListsEverySkyInFileOrderWithItsMark) {
  CloudsSettings page(options_, &skies_, preview_);
  const auto rows = page.Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].path, "first");
  EXPECT_TRUE(rows[0].checked);
  EXPECT_EQ(rows[1].path, "second");
  EXPECT_FALSE(rows[1].checked);
  EXPECT_EQ(rows[2].path, "third");
  EXPECT_TRUE(rows[2].checked);
}

// One case of ControlsStart: the stored options, followed by the slider positions and
// frequency-slider state the page should show for them.
struct StartCase {
  const char* name;
  std::int32_t zSpeed, xSpeed, changeFrequency, changeSkyDuring;
  int speed, direction, frequency;
  bool frequencyEnabled;
};

class ControlsStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ControlsStart, AtTheStoredValuesClampedToTheirSliders) {
  const StartCase& c = GetParam();
  settings::SaverOptions options;
  options.zSpeed = c.zSpeed;
  options.xSpeed = c.xSpeed;
  options.changeFrequency = c.changeFrequency;
  options.changeSkyDuring = c.changeSkyDuring;
  RecordingPreview preview;
  // With no skies given, the page has no rows, which the last check relies on.
  CloudsSettings page(options, nullptr, preview);
  EXPECT_EQ(page.SpeedPosition(), c.speed);
  EXPECT_EQ(page.DirectionPosition(), c.direction);
  EXPECT_EQ(page.FrequencyPosition(), c.frequency);
  EXPECT_EQ(page.ChangeSkyChecked(), c.changeSkyDuring != 0);
  EXPECT_EQ(page.FrequencyEnabled(), c.frequencyEnabled);
  // Showing a value never changes what is stored.
  EXPECT_EQ(options.zSpeed, c.zSpeed);
  EXPECT_TRUE(page.Rows().empty());
}

// aboveRange and belowRange show the clamping. zSpeed 150 and xSpeed 101 start their sliders at
// 100, and changeFrequency 12 starts at 9. Values of -5 and -1 start at 0, and a frequency of 0
// starts at 1. The name field names each instance.
INSTANTIATE_TEST_SUITE_P(
    Options, ControlsStart,
    ::testing::Values(StartCase{"defaults", 50, 50, 5, 1, 50, 50, 5, true},
                      StartCase{"aboveRange", 150, 101, 12, 1, 100, 100, 9, true},
                      StartCase{"belowRange", -5, -1, 0, 1, 0, 0, 1, true},
                      // The slider starts disabled when skies do not change, as its check box says.
                      StartCase{"skyChangesOff", 50, 50, 5, 0, 50, 50, 5, false},
                      StartCase{"anyNonZeroIsOn", 50, 50, 5, 7, 50, 50, 5, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(CloudsPage, SpeedTakeOverStoresBothSlidersAndAppliesSpeedThenDirection) {
  // A stored zSpeed out of range shows that the take-over stores the released positions whatever
  // was stored before. The preview is given the speed before the direction.
  options_.zSpeed = 150;
  CloudsSettings page(options_, &skies_, preview_);
  page.SpeedReleased(70, 30);
  EXPECT_EQ(options_.zSpeed, 70);
  EXPECT_EQ(options_.xSpeed, 30);
  EXPECT_EQ(preview_.calls, (std::vector<std::string>{"SetZSpeed 70", "SetXSpeed 30"}));
}

TEST_F(CloudsPage, DirectionAndFrequencyTakeOversStoreTheirPositionOnly) {
  CloudsSettings page(options_, &skies_, preview_);
  page.DirectionReleased(50);
  page.FrequencyReleased(3);
  EXPECT_EQ(options_.xSpeed, 50);
  EXPECT_EQ(options_.changeFrequency, 3);
  // zSpeed keeps the value of default-constructed options, since only the speed take-over writes
  // it.
  EXPECT_EQ(options_.zSpeed, 50);
  EXPECT_EQ(preview_.calls, (std::vector<std::string>{"SetXSpeed 50"}));
}

TEST_F(CloudsPage, ChangeSkyEnablesTheFrequencySliderAndRandomSkyIsStored) {
  CloudsSettings page(options_, &skies_, preview_);
  // The answer tells whether the frequency slider should now be enabled; the option is stored as 1
  // or 0.
  EXPECT_FALSE(page.ChangeSkyClicked(false));
  EXPECT_EQ(options_.changeSkyDuring, 0);
  EXPECT_TRUE(page.ChangeSkyClicked(true));
  EXPECT_EQ(options_.changeSkyDuring, 1);
  page.RandomSkyClicked(false);
  EXPECT_EQ(options_.changeSkyAtStartUp, 0);
  page.RandomSkyClicked(true);
  EXPECT_EQ(options_.changeSkyAtStartUp, 1);
  EXPECT_TRUE(preview_.calls.empty());
}

TEST_F(CloudsPage, SelectingARowShowsItsSkyAndCopiesEveryMark) {
  CloudsSettings page(options_, &skies_, preview_);
  // A click on the second row's box: its mark toggled on, the row selected.
  page.SkySelected(1, {true, true, false});
  EXPECT_EQ(preview_.calls, (std::vector<std::string>{"ShowSky second"}));
  // The whole vector of marks is copied, so the third sky, unchecked in it, is disabled too, which
  // leaves two enabled.
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(skies_.CountEnabledSkies(), 2);
}

TEST_F(CloudsPage, SelectionOutsideTheListChangesNothing) {
  CloudsSettings page(options_, &skies_, preview_);
  // -1 and 3 both fall outside the three rows; neither call reaches the preview or changes the
  // flags.
  page.SkySelected(-1, {false, false, false});
  page.SkySelected(3, {false, false, false});
  EXPECT_TRUE(preview_.calls.empty());
  EXPECT_EQ(Flags(), (std::vector<bool>{true, false, true}));
}

TEST_F(CloudsPage, AllOnAndAllOffSetEveryFlagAndLeaveThePreview) {
  CloudsSettings page(options_, &skies_, preview_);
  // SetAll answers with the marks the list should now show, one per sky.
  EXPECT_EQ(page.SetAll(false), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(page.SetAll(true), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(preview_.calls.empty());
}

TEST(CloudsPageWithoutSkies, HasNoRowsAndIgnoresListActions) {
  settings::SaverOptions options;
  RecordingPreview preview;
  CloudsSettings page(options, nullptr, preview);
  // Without a ScenarioList, SetAll returns no marks and SkySelected does nothing, even for index
  // 0.
  EXPECT_TRUE(page.SetAll(true).empty());
  page.SkySelected(0, {true});
  EXPECT_TRUE(preview.calls.empty());
}

}  // namespace
