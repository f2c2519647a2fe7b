// The questions after a user-ended full-screen run: the vote at the 33rd run, the version check on
// the 3rd and 21st once per day, their order, texts and answers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/closing_prompts.h"
#include "platform/version.h"
#include "tests/host/saver_fixture.h"

namespace aerolume::host::testing {
namespace {

// Compared exactly, including the space before the line break and the trailing space.
const std::string kVoteText =
    "Seems that you like Aerolume! \nWould you be so kind to vote for it? This will help others to "
    "find it! ";
const std::string kVoteCaption = "Thank you for using Aerolume";
const std::string kVersionText = "Would you like to check if your version of Aerolume is latest?";
const std::string kVersionCaption = "Notification";
// Opened only when the vote box is answered Yes.
const std::string kVotePage = "https://aerolume.example/vote";
// The page is told which version asks: the project's.
const std::string kVersionPage =
    std::string("https://aerolume.example/latest?version=") + platform::kVersion;

struct PromptCase {
  const char* name;
  int runCountOnDisk;  // before the start, which adds one
  LocalDay today;
  LocalDay lastOffer;  // Day and Month on disk
  std::vector<platform::Answer> answers;
  std::vector<std::string> captions;  // boxes shown, in order
  std::vector<std::string> opened;    // pages opened
};
void PrintTo(const PromptCase& c, std::ostream* out) {
  *out << c.name;
}  // names the case in test lists

// Joins the saver fixture with a PromptCase parameter, so one test body runs over the whole table.
class ClosingPrompts : public SaverFixture, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(ClosingPrompts, AreAskedOnTheirDaysAndRunsOnlyThenTheSaverCloses) {
  const PromptCase& c = GetParam();
  // Writes RunCount and Date as the options file holds them. A lastOffer of {0, 0} writes Day 0
  // and Month 0.
  WriteOptions("    <RunCount v=\"" + std::to_string(c.runCountOnDisk) + "\" />\n    <Date Day=\"" +
               std::to_string(c.lastOffer.day) + "\" Month=\"" + std::to_string(c.lastOffer.month) +
               "\" />\n");
  // The fixture's clock reads this day when the prompts decide.
  today = c.today;
  // Answers are handed out in order, one per box shown.
  boxes.answers.assign(c.answers.begin(), c.answers.end());
  OpenSaver& saver = MakeApp();
  const WindowHandle window = saver.CreateSaverWindow();
  // A key press is the user ending the full-screen run, which is what leads to the prompts.
  windows.SendMessage(window, Msg::KeyDown);

  std::vector<std::string> captions;
  for (const auto& shown : boxes.shown) {
    captions.push_back(shown.caption);
    // Every box must be Yes/No with no icon. Its text is chosen by its caption.
    EXPECT_EQ(shown.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(shown.icon, platform::Icon::None);
    EXPECT_EQ(shown.text, shown.caption == kVoteCaption ? kVoteText : kVersionText);
  }
  EXPECT_EQ(captions, c.captions);
  EXPECT_EQ(system.openedUrls, c.opened);
  EXPECT_FALSE(windows.IsWindow(window)) << "closed whatever the answers";
  // One yield per box: input is given up before each question.
  EXPECT_EQ(windows.yielded.size(), c.captions.size()) << "input given up before each box";

  const settings::SaverOptions disk = OnDisk();
  // The start adds one to the count whatever is asked. For example, 32 on disk becomes 33.
  EXPECT_EQ(disk.RunCount, c.runCountOnDisk + 1);
  // The date on disk moves only when the version box was shown. That box comes last, after any
  // vote.
  const bool offered = !c.captions.empty() && c.captions.back() == kVersionCaption;
  EXPECT_EQ(disk.Day, offered ? c.today.day : c.lastOffer.day);
  EXPECT_EQ(disk.Month, offered ? c.today.month : c.lastOffer.month);
}

using platform::Answer;
// The count on disk plus one is the run. 31 becomes run 32 and 33 becomes run 34, so neither
// votes; 32 becomes run 33, which votes. The version check comes on day 3 or 21 unless that day
// and month were saved. Because no year is kept, 3/6 saved blocks 3/6 a year later, while 3/7 is
// offered. Day 0 matches no rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingPrompts,
    ::testing::Values(
        PromptCase{"Run32", 31, {10, 6}, {0, 0}, {}, {}, {}},
        PromptCase{"Run33Yes", 32, {10, 6}, {0, 0}, {Answer::Yes}, {kVoteCaption}, {kVotePage}},
        PromptCase{"Run33No", 32, {10, 6}, {0, 0}, {Answer::No}, {kVoteCaption}, {}},
        PromptCase{"Run34", 33, {10, 6}, {0, 0}, {}, {}, {}},
        PromptCase{"Day2", 5, {2, 6}, {0, 0}, {}, {}, {}},
        PromptCase{"Day3Yes", 5, {3, 6}, {0, 0}, {Answer::Yes}, {kVersionCaption}, {kVersionPage}},
        PromptCase{"Day21No", 5, {21, 6}, {3, 6}, {Answer::No}, {kVersionCaption}, {}},
        PromptCase{"AlreadyOfferedToday", 5, {21, 6}, {21, 6}, {}, {}, {}},
        PromptCase{"SameDayOtherMonth", 5, {3, 7}, {3, 6}, {Answer::No}, {kVersionCaption}, {}},
        PromptCase{"SameDayAYearLaterIsSkipped", 5, {3, 6}, {3, 6}, {}, {}, {}},
        PromptCase{"NoDate", 5, {0, 0}, {0, 0}, {}, {}, {}},
        PromptCase{"VoteThenVersion",
                   32,
                   {21, 1},
                   {0, 0},
                   {Answer::Yes, Answer::Yes},
                   {kVoteCaption, kVersionCaption},
                   {kVotePage, kVersionPage}}),
    [](const auto& info) { return info.param.name; });

class PromptSteps : public SaverFixture {};

TEST_F(PromptSteps, TheOfferedDayIsSavedBeforeTheQuestionIsAsked) {
  WriteRunCount(5);
  today = {3, 11};
  OpenSaver& saver = MakeApp();
  const WindowHandle window = saver.CreateSaverWindow();
  // The box answers after looking at the file, as a user could kill the saver at that point.
  struct PeekingBoxes final : platform::MessageBoxes {
    settings::SettingsFolders folders;
    settings::SaverOptions seen;
    platform::Answer Show(const std::string&, const std::string&, platform::Buttons,
                          platform::Icon) override {
      // Swallows any box the load itself might show, so it cannot disturb the check.
      platform::RecordingMessageBoxes ignored;
      settings::LoadOptions(seen, folders, "options.xml", ignored);
      return platform::Answer::No;
    }
  } peeking;
  // Reads the very folder the fixture wrote, so it sees the saver's writes.
  peeking.folders = folder.Folders();
  // Built by hand so the peeking boxes replace the fixture's recorder, with the day supplied by
  // the lambda.
  PromptContext context{saver.Options(), saver.Folders(), peeking,
                        system,          windows,         [this] { return today; }};
  ShowClosingPrompts(context, window);
  EXPECT_EQ(peeking.seen.Day, 3);
  EXPECT_EQ(peeking.seen.Month, 11);
}

TEST_F(PromptSteps, PromptsAfterTheWindowIsGoneStillAskButMoveNothing) {
  WriteRunCount(32);
  today = {21, 2};
  OpenSaver& saver = MakeApp();
  const WindowHandle window = saver.CreateSaverWindow();
  // The window is gone before the prompts run. Run 33 on day 21 still asks both questions, as the
  // two boxes show.
  windows.DestroyWindow(window);
  PromptContext context{saver.Options(), saver.Folders(), boxes,
                        system,          windows,         [this] { return today; }};
  ShowClosingPrompts(context, window);
  EXPECT_EQ(boxes.shown.size(), 2u);
  // With no window left, no input is given up before either box.
  EXPECT_TRUE(windows.yielded.empty());
}

TEST_F(PromptSteps, DeactivationClosesWithoutPrompts) {
  WriteRunCount(32);
  today = {3, 3};
  OpenSaver& saver = MakeApp();
  const WindowHandle window = saver.CreateSaverWindow();
  // An Activate with 0 deactivates. The run is 33 and the day is 3, so both prompts would qualify,
  // yet none appear and Day stays 0.
  windows.SendMessage(window, Msg::Activate, 0);
  EXPECT_FALSE(windows.IsWindow(window));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(OnDisk().Day, 0);
}

}  // namespace
}  // namespace aerolume::host::testing
