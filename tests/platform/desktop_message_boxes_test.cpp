// The desktop's message boxes: the unattended log, the real dialog when one can be shown, and the
// terminal when none can.
#include "platform/desktop_message_boxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using namespace aerolume::platform;

namespace {

// With messageLog set, each box is appended to that file and answered from messageAnswer, and the
// dialog callback is never called.
TEST(DesktopMessageBoxes, UnattendedModeAppendsOneLinePerBoxAndAnswersFromTheEnvironment) {
  const fs::path log =
      fs::temp_directory_path() / ("aerolume-boxes-" + std::to_string(::getpid()) + ".log");
  // Lines are appended, so any old log would spoil the content check.
  fs::remove(log);
  bool dialogShown = false;
  // The answer "no" fits only the YesNo box. The Ok box still answers Ok.
  DesktopMessageBoxes boxes(Environment{.messageLog = log.string(), .messageAnswer = "no"},
                            [&](const std::string&, const std::string&, Buttons, Icon) {
                              dialogShown = true;
                              // The dialog would answer Yes, so getting No back proves the answer
                              // came from the environment.
                              return std::optional<Answer>(Answer::Yes);
                            });
  EXPECT_EQ(
      boxes.Show("/data//options.xml", "Error opening file for reading", Buttons::Ok, Icon::None),
      Answer::Ok);
  EXPECT_EQ(boxes.Show("Notification", "Check?\nNow", Buttons::YesNo, Icon::None), Answer::No);

  std::ifstream in(log);
  std::stringstream content;
  content << in.rdbuf();
  // Caption and text are joined by a tab, and a newline in the text is written as "\n", keeping
  // each box on one line.
  EXPECT_EQ(content.str(),
            "/data//options.xml\tError opening file for reading\nNotification\tCheck?\\nNow\n");
  EXPECT_FALSE(dialogShown);
  fs::remove(log);
}

// With no log configured, the dialog answers while it can come up. Once it returns nullopt, the
// box goes to standard error in the log's form and is answered with its first button.
TEST(DesktopMessageBoxes, ADialogAnswersWhenOneCanBeShownElseTheTerminalHearsOfTheBox) {
  struct Shown {
    std::string caption, text;
    Buttons buttons;
    Icon icon;
  };
  std::vector<Shown> shown;
  std::optional<Answer> dialogAnswer = Answer::No;
  DesktopMessageBoxes boxes(Environment{}, [&](const std::string& caption, const std::string& text,
                                               Buttons buttons, Icon icon) {
    shown.push_back({caption, text, buttons, icon});
    return dialogAnswer;
  });
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(boxes.Show("Notification", "Check?", Buttons::YesNo, Icon::Question), Answer::No);
  dialogAnswer = std::nullopt;  // the dialog cannot come up
  EXPECT_EQ(boxes.Show("Save", "Could not\nwrite", Buttons::RetryCancel, Icon::Error),
            Answer::Retry);
  // Only the second box reaches standard error, since the first was answered by the dialog.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Save\tCould not\\nwrite\n");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Notification");
  EXPECT_EQ(shown[0].buttons, Buttons::YesNo);
  EXPECT_EQ(shown[0].icon, Icon::Question);
  // The dialog receives the text with its newline intact.
  EXPECT_EQ(shown[1].text, "Could not\nwrite");
}

}  // namespace
