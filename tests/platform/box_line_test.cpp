// Every box written as a line, in both forms that readers rely on: the unattended log's, split at
// its tab by scripts, and the terminal's, read in a daemon's log.
#include "platform/box_line.h"

#include <gtest/gtest.h>

using namespace aerolume::platform;

namespace {

TEST(BoxLine, OneLinePerBoxInEachForm) {
  const struct {
    BoxLineForm form;
    const char* program;
    const char* caption;
    const char* text;
    const char* line;
  } cases[] = {
      {BoxLineForm::Log, "aerolume", "Error", "Registry not found!", "Error\tRegistry not found!"},
      {BoxLineForm::Log, "aerolume", "Thank you", "first \nsecond ", "Thank you\tfirst \\nsecond "},
      {BoxLineForm::Log, "aerolume", "Windows ends", "one\r\ntwo\r\n",
       "Windows ends\tone\\ntwo\\n"},
      {BoxLineForm::Terminal, "aerolume", "/usr/share/aerolume/data//options.xml",
       "Error opening file for reading",
       "aerolume: /usr/share/aerolume/data//options.xml: Error opening file for reading"},
      {BoxLineForm::Terminal, "aerolume", "Thank you", "first \nsecond \r\n",
       "aerolume: Thank you: first  second"},
      {BoxLineForm::Terminal, "aerolume-snapshot", "/sky/scene.xml", "Error opening file",
       "aerolume-snapshot: /sky/scene.xml: Error opening file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BoxLine(c.form, c.caption, c.text, c.program), c.line);
  }
}

}  // namespace
