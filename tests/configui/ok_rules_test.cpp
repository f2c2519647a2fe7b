// The configuration window's OK: no sky enabled asks first; then the sky list and the options are
// written, in that order; a file that cannot be written is reported and keeps the window open.
#include "configui/ok_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/fakes/recording_message_boxes.h"
#include "settings/saver_options.h"
#include "settings/scenario_list.h"
#include "settings/temp_folder.h"

namespace fs = std::filesystem;
using namespace aerolume;
using configui::OkOutcome;
using platform::Answer;
using settings::testing::ReadText;
using settings::testing::TempFolder;
using settings::testing::WriteText;

namespace {

// Options file present before every test; its zSpeed of 50 differs from the 77 the tests set, so
// finding 77 means the options were written, and an unwritten file must still equal this text byte
// for byte.
const std::string kOptionsBefore =
    "<?xml version=\"1.0\" ?>\n<OPTIONS>\n    <zSpeed v=\"50\" />\n</OPTIONS>\n";

// Sky list text with two scenes whose enabled attributes are the given numbers; ScenarioFile(1, 0)
// marks "first" as 1 and "second" as 0. Files are compared with this text exactly, so the layout
// here is the layout a save must produce.
std::string ScenarioFile(int first, int second) {
  return "<?xml version=\"1.0\" ?>\n<SCENARIO>\n    <Scenes>\n"
         "        <Scene path=\"first\" enabled=\"" +
         std::to_string(first) +
         "\" />\n"
         "        <Scene path=\"second\" enabled=\"" +
         std::to_string(second) +
         "\" />\n"
         "    </Scenes>\n</SCENARIO>\n";
}

// Which file, if any, is turned into a folder before OK is pressed.
enum class Blocked { Nothing, SkyList, Options };

// One row of the table: the state before OK, the answer queued for a box, and everything expected
// afterwards.
struct OkCase {
  const char* name;
  int first, second;             // enabled flags in memory when OK is pressed
  std::optional<Answer> answer;  // to the "Configuration error" box, when it comes
  Blocked blocked;               // the file that cannot be written
  OkOutcome outcome;
  std::vector<std::string> captions;  // boxes shown, in order
  std::string scenarioAfter;          // "" : unchanged
  // When false and options.xml is not blocked, the file must still be exactly kOptionsBefore.
  bool optionsWritten;
  // Whether ConfirmAndSave must call the enable-all callback it is given.
  bool allOnCalled;
};

// Each test gets its own TempFolder, so files written or blocked by one case never reach another.
class OkButton : public ::testing::TestWithParam<OkCase> {
 protected:
  void SetUp() override {
    // Nowhere else to write either: a save that falls back to the user's own folder finds a file
    // where that folder would be.
    WriteText(folder_.Root() + "/not-a-folder", "");
    // options.xml starts with known content, so a test can tell whether OK overwrote it.
    WriteText(folder_.PathOf("options.xml"), kOptionsBefore);
  }
  // A folder in the file's place: no one, root included, can replace it by a file.
  void Block(const std::string& fileName) {
    // fs::remove returns false rather than failing when nothing is there, so Block also works for
    // a file that was never written.
    fs::remove(folder_.PathOf(fileName));
    fs::create_directory(folder_.PathOf(fileName));
  }

  // Declared before folders_: members are built in declaration order, so folder_ exists when
  // folders_ reads its paths.
  TempFolder folder_;
  // The second folder lies under not-a-folder, which is a plain file, so nothing can ever be
  // created there.
  const settings::SettingsFolders folders_{folder_.DataFolder(),
                                           folder_.Root() + "/not-a-folder/config/aerolume"};
};

// Loads an all-enabled sky list, applies the case's flags, queues its answer and blocks its file,
// then presses OK; the callback records the call and enables both skies, as the real window's
// would.
TEST_P(OkButton, AsksWritesInOrderAndReportsFailures) {
  const OkCase& c = GetParam();
  const std::string before = ScenarioFile(1, 1);
  WriteText(folder_.PathOf("defaultScenario.xml"), before);
  platform::RecordingMessageBoxes boxes;
  settings::ScenarioList skies;
  // Load must succeed before any blocking, since Block replaces the very file it reads; the
  // blocked cases fail only at the save.
  ASSERT_TRUE(skies.Load(folders_, "defaultScenario.xml", boxes));
  skies.SetSkyEnabled(0, c.first);
  skies.SetSkyEnabled(1, c.second);
  settings::SaverOptions options;
  // 77, not 50, marks options written by this OK.
  options.zSpeed = 77;
  // Only cases that expect the "Configuration error" box queue an answer.
  if (c.answer) boxes.answers.push_back(*c.answer);
  if (c.blocked == Blocked::SkyList) Block("defaultScenario.xml");
  if (c.blocked == Blocked::Options) Block("options.xml");

  bool allOnCalled = false;
  // Arguments are the sky list, options, folders, box recorder and enable-all callback; the
  // callback's (1, 1) is what the Cancel and Ok cases expect written.
  const OkOutcome outcome = configui::ConfirmAndSave({&skies, options, folders_, boxes, [&] {
                                                        allOnCalled = true;
                                                        skies.SetSkyEnabled(0, 1);
                                                        skies.SetSkyEnabled(1, 1);
                                                      }});

  EXPECT_EQ(outcome, c.outcome);
  std::vector<std::string> captions;
  for (const auto& shown : boxes.shown) captions.push_back(shown.caption);
  EXPECT_EQ(captions, c.captions);
  EXPECT_EQ(allOnCalled, c.allOnCalled);
  // A blocked file is a folder and cannot be read as text, so its contents are not checked.
  if (c.blocked != Blocked::SkyList) {
    // An empty scenarioAfter means the file must still hold the text written before Load.
    EXPECT_EQ(ReadText(folder_.PathOf("defaultScenario.xml")),
              c.scenarioAfter.empty() ? before : c.scenarioAfter);
  }
  if (c.blocked != Blocked::Options) {
    const std::string options_after = ReadText(folder_.PathOf("options.xml"));
    EXPECT_EQ(options_after.find("<zSpeed v=\"77\" />") != std::string::npos, c.optionsWritten)
        << options_after;
    if (!c.optionsWritten) {
      EXPECT_EQ(options_after, kOptionsBefore);
    }
  }
}

// Each instance is named by OkCase::name, so a failure reports e.g. Cases/OkButton.noSkyRetry.
INSTANTIATE_TEST_SUITE_P(
    Cases, OkButton,
    ::testing::Values(OkCase{"oneSkyEnabled",
                             1,
                             0,
                             std::nullopt,
                             Blocked::Nothing,
                             OkOutcome::Close,
                             {},
                             ScenarioFile(1, 0),
                             true,
                             false},
                      // Retry: back to the window, nothing written.
                      OkCase{"noSkyRetry",
                             0,
                             0,
                             Answer::Retry,
                             Blocked::Nothing,
                             OkOutcome::StayOpen,
                             {"Configuration error"},
                             "",
                             false,
                             false},
                      // Any other answer enables every sky and saves.
                      OkCase{"noSkyCancel",
                             0,
                             0,
                             Answer::Cancel,
                             Blocked::Nothing,
                             OkOutcome::Close,
                             {"Configuration error"},
                             ScenarioFile(1, 1),
                             true,
                             true},
                      OkCase{"noSkyOk",
                             0,
                             0,
                             Answer::Ok,
                             Blocked::Nothing,
                             OkOutcome::Close,
                             {"Configuration error"},
                             ScenarioFile(1, 1),
                             true,
                             true},
                      // The sky list goes first: when it fails, the options are not written either.
                      OkCase{"skyListUnwritable",
                             1,
                             0,
                             std::nullopt,
                             Blocked::SkyList,
                             OkOutcome::StayOpen,
                             {"Settings not saved"},
                             "",
                             false,
                             false},
                      // The sky list is already written when the options fail.
                      OkCase{"optionsUnwritable",
                             1,
                             0,
                             std::nullopt,
                             Blocked::Options,
                             OkOutcome::StayOpen,
                             {"Settings not saved"},
                             ScenarioFile(1, 0),
                             false,
                             false}),
    [](const auto& info) { return info.param.name; });

// With no sky list at all, OK still asks first; answering Retry keeps the window open.
TEST_F(OkButton, TheConfigurationErrorBoxAsksRetryOrCancelWithTheQuestionIcon) {
  platform::RecordingMessageBoxes boxes;
  boxes.answers.push_back(Answer::Retry);
  settings::SaverOptions options;
  EXPECT_EQ(configui::ConfirmAndSave({nullptr, options, folders_, boxes, {}}), OkOutcome::StayOpen);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Configuration error");
  // The first two lines of the message end in 25 spaces each, and the text is compared whole.
  const std::string blanks(25, ' ');
  EXPECT_EQ(boxes.shown[0].text, "At least one sky and scenario must be selected." + blanks +
                                     "\n\n Press RETRY to select scenes manually" + blanks +
                                     "\n or CANCEL to restore default settings.");
  EXPECT_EQ(boxes.shown[0].buttons, platform::Buttons::RetryCancel);
  EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Question);
}

// Both skies are on, so no "Configuration error" box comes first; the one box shown is the
// failure, carrying the file's name and the system's reason for not writing over a folder.
TEST_F(OkButton, TheFailureBoxNamesTheFileAndTheReason) {
  WriteText(folder_.PathOf("defaultScenario.xml"), ScenarioFile(1, 1));
  platform::RecordingMessageBoxes boxes;
  settings::ScenarioList skies;
  ASSERT_TRUE(skies.Load(folders_, "defaultScenario.xml", boxes));
  Block("options.xml");
  settings::SaverOptions options;
  EXPECT_EQ(configui::ConfirmAndSave({&skies, options, folders_, boxes, {}}), OkOutcome::StayOpen);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Error);
  const std::string& text = boxes.shown[0].text;
  EXPECT_NE(text.find("options.xml"), std::string::npos) << text;
  EXPECT_NE(text.find("Is a directory"), std::string::npos) << text;
}

// Without a sky list (OpenGL could not be set up) the options can still be saved.
TEST_F(OkButton, WithoutASkyListTheOptionsAreStillSavedAfterTheBox) {
  // With no sky list, Cancel closes the window and the options are written anyway.
  platform::RecordingMessageBoxes boxes;
  boxes.answers.push_back(Answer::Cancel);
  settings::SaverOptions options;
  options.zSpeed = 77;
  EXPECT_EQ(configui::ConfirmAndSave({nullptr, options, folders_, boxes, {}}), OkOutcome::Close);
  EXPECT_NE(ReadText(folder_.PathOf("options.xml")).find("<zSpeed v=\"77\" />"), std::string::npos);
}

}  // namespace
