// The answers of message boxes: the named answer of the unattended mode, and the first button of a
// box no one answers, the same for every kind of box and for the tests' stand-in.
#include "platform/message_boxes.h"

#include <gtest/gtest.h>

#include "platform/desktop_message_boxes.h"
#include "platform/fakes/recording_message_boxes.h"
#include "platform/standard_error_message_boxes.h"

using namespace aerolume::platform;

namespace {

TEST(ParseAnswer, NamedAnswersAndTheFirstButtonByDefault) {
  struct Case {
    const char* value;
    Buttons buttons;
    Answer expected;
  } cases[] = {
      {"", Buttons::YesNo, Answer::Yes},
      {"yes", Buttons::YesNo, Answer::Yes},
      {"no", Buttons::YesNo, Answer::No},
      {"ok", Buttons::YesNo, Answer::Yes},
      {"", Buttons::Ok, Answer::Ok},
      {"no", Buttons::Ok, Answer::Ok},
      {"", Buttons::RetryCancel, Answer::Retry},
      {"retry", Buttons::RetryCancel, Answer::Retry},
      {"cancel", Buttons::RetryCancel, Answer::Cancel},
      {"no", Buttons::RetryCancel, Answer::Retry},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseAnswer(c.value, c.buttons), c.expected) << "value '" << c.value << "'";
  }
}

// What the code under test hears from a stand-in is what it would hear from the real boxes.
TEST(UnansweredBoxes, EveryKindAnswersWithTheFirstButton) {
  const struct {
    Buttons buttons;
    Answer first;
  } cases[] = {{Buttons::Ok, Answer::Ok},
               {Buttons::YesNo, Answer::Yes},
               {Buttons::RetryCancel, Answer::Retry}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.buttons));
    EXPECT_EQ(FirstButton(c.buttons), c.first);
    RecordingMessageBoxes recording;
    EXPECT_EQ(recording.Show("c", "t", c.buttons), c.first);
    ::testing::internal::CaptureStderr();
    StandardErrorMessageBoxes daemon;
    EXPECT_EQ(daemon.Show("c", "t", c.buttons), c.first);
    DesktopMessageBoxes unattended(Environment{.messageLog = "-"});
    EXPECT_EQ(unattended.Show("c", "t", c.buttons, Icon::None), c.first);
    DesktopMessageBoxes withoutDialog(Environment{});
    EXPECT_EQ(withoutDialog.Show("c", "t", c.buttons, Icon::None), c.first);
    ::testing::internal::GetCapturedStderr();
  }
}

TEST(RecordingMessageBoxes, AnswersAsScriptedThenWithTheFirstButton) {
  RecordingMessageBoxes boxes;
  boxes.answers = {Answer::Cancel, Answer::No};
  EXPECT_EQ(boxes.Show("a", "1", Buttons::RetryCancel), Answer::Cancel);
  EXPECT_EQ(boxes.Show("b", "2", Buttons::YesNo, Icon::Question), Answer::No);
  EXPECT_EQ(boxes.Show("c", "3", Buttons::RetryCancel), Answer::Retry);
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[1].icon, Icon::Question);
}

}  // namespace
