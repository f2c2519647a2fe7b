// The boxes of a daemon's run: never a dialog, one line each on standard error.
#include "platform/standard_error_message_boxes.h"

#include <gtest/gtest.h>

using namespace aerolume::platform;

namespace {

// The default program name is "aerolume", and tools gives its own. A newline in the text becomes a
// space, and each box is answered with its first button without waiting.
TEST(StandardErrorMessageBoxes, WritesOneLinePerBoxAndAnswersWithTheFirstButton) {
  StandardErrorMessageBoxes boxes;
  StandardErrorMessageBoxes tools("aerolume-snapshot");
  ::testing::internal::CaptureStderr();
  const Answer ok = boxes.Show("Error", "Registry not found!", Buttons::Ok, Icon::Error);
  const Answer yes = boxes.Show("Thank you for using Aerolume", "Vote?\nPlease.", Buttons::YesNo);
  const Answer retry = tools.Show("Save", "Could not write", Buttons::RetryCancel);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "aerolume: Error: Registry not found!\n"
            "aerolume: Thank you for using Aerolume: Vote? Please.\n"
            "aerolume-snapshot: Save: Could not write\n");
  EXPECT_EQ(ok, Answer::Ok);
  EXPECT_EQ(yes, Answer::Yes);
  EXPECT_EQ(retry, Answer::Retry);
}

}  // namespace
