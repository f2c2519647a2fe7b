// The boxes of a daemon's run: never a dialog, one line each on standard error.
#include "platform/standard_error_message_boxes.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace aerolume::platform;

namespace {

TEST(StandardErrorLine, NamesTheProgramCaptionAndTextOnOneLine) {
  EXPECT_EQ(
      StandardErrorLine("/usr/share/aerolume/data//options.xml", "Error opening file for reading"),
      "aerolume: /usr/share/aerolume/data//options.xml: Error opening file for reading");
  EXPECT_EQ(StandardErrorLine("Thank you", "first \nsecond \r\n"),
            "aerolume: Thank you: first  second");
}

TEST(StandardErrorMessageBoxes, WritesOneLinePerBoxAndAnswersWithTheFirstButton) {
  // Neither a display nor the unattended log may turn a box into anything else.
  ::setenv("AEROLUME_MESSAGE_LOG", "", 1);
  ::setenv("AEROLUME_MESSAGE_ANSWER", "no", 1);
  StandardErrorMessageBoxes boxes;
  ::testing::internal::CaptureStderr();
  const Answer ok = boxes.Show("Error", "Registry not found!", Buttons::Ok, Icon::Error);
  const Answer yes = boxes.Show("Thank you for using Aerolume", "Vote?\nPlease.", Buttons::YesNo);
  const Answer retry = boxes.Show("Save", "Could not write", Buttons::RetryCancel);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "aerolume: Error: Registry not found!\n"
            "aerolume: Thank you for using Aerolume: Vote? Please.\n"
            "aerolume: Save: Could not write\n");
  EXPECT_EQ(ok, Answer::Ok);
  EXPECT_EQ(yes, Answer::Yes);
  EXPECT_EQ(retry, Answer::Retry);
  ::unsetenv("AEROLUME_MESSAGE_LOG");
  ::unsetenv("AEROLUME_MESSAGE_ANSWER");
}

}  // namespace
