// The command line decides what a start does; the switches match anywhere, lowered first.
#include "host/run_mode.h"

#include <gtest/gtest.h>

#include <vector>

using aerolume::host::ConfigureOwnerFrom;
using aerolume::host::LoweredCommandLine;
using aerolume::host::PreviewParentFrom;
using aerolume::host::RunMode;
using aerolume::host::SelectRunMode;

namespace {

// One table row: the arguments after the program name, the mode they must select, and the window
// number that is checked only for preview and configure rows, as the test below shows.
struct ModeCase {
  std::vector<const char*> args;  // after the program name
  RunMode mode;
  // The preview's parent, or the configuration window's owner ("/c:HWND").
  aerolume::platform::WindowHandle window;
};

class CommandLineTable : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CommandLineTable, SelectsModeAndItsWindow) {
  const ModeCase& c = GetParam();
  // The program name goes first because LoweredCommandLine leaves the first argument out, as the
  // bare "aerolume" case below shows by giving an empty string.
  std::vector<const char*> argv{"aerolume"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  // All three parsers are given this one lowered string, so "/C:5" and "-A" reach them as "/c:5"
  // and "-a".
  const std::string lowered = LoweredCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(SelectRunMode(lowered), c.mode) << lowered;
  if (c.mode == RunMode::ModePreview) {
    EXPECT_EQ(PreviewParentFrom(lowered), c.window) << lowered;
  }
  if (c.mode == RunMode::ModeConfigure) {
    EXPECT_EQ(ConfigureOwnerFrom(lowered), c.window) << lowered;
  }
}

// The rows fix the precedence: "/a -s" is a password change despite "-s", "/s /p 5" is a preview,
// "/testpreview /s" is a test preview, and "/x -silent" runs full screen because "s" matches
// inside a longer word. No switch, "--help" included, means configure. The preview number stops at
// the first non-digit ("  42x" gives 42), a word gives 0, and with two "/p" the last one counts.
INSTANTIATE_TEST_SUITE_P(
    Switches, CommandLineTable,
    ::testing::Values(ModeCase{{}, RunMode::ModeConfigure, 0},
                      ModeCase{{"/S"}, RunMode::ModeFullScreen, 0},
                      ModeCase{{"-s"}, RunMode::ModeFullScreen, 0},
                      ModeCase{{"/c:1234"}, RunMode::ModeConfigure, 1234},
                      ModeCase{{"/C:5"}, RunMode::ModeConfigure, 5},
                      ModeCase{{"-c", "77"}, RunMode::ModeConfigure, 77},
                      ModeCase{{"/c"}, RunMode::ModeConfigure, 0},
                      ModeCase{{"/c:window"}, RunMode::ModeConfigure, 0},
                      ModeCase{{"/s", "/p", "5"}, RunMode::ModePreview, 5},
                      ModeCase{{"/a", "-s"}, RunMode::ModeChangePassword, 0},
                      ModeCase{{"-A"}, RunMode::ModeChangePassword, 0},
                      ModeCase{{"/testpreview", "/s"}, RunMode::ModeTestPreview, 0},
                      ModeCase{{"/TestPreview"}, RunMode::ModeTestPreview, 0},
                      ModeCase{{"-p", "1234"}, RunMode::ModePreview, 1234},
                      ModeCase{{"/p", "1234"}, RunMode::ModePreview, 1234},
                      ModeCase{{"/p:1234"}, RunMode::ModePreview, 1234},
                      ModeCase{{"/p1234"}, RunMode::ModePreview, 234},
                      ModeCase{{"/p"}, RunMode::ModePreview, 0},
                      ModeCase{{"/p", "  42x"}, RunMode::ModePreview, 42},
                      ModeCase{{"/p", "window"}, RunMode::ModePreview, 0},
                      ModeCase{{"-p", "1", "/p", "2"}, RunMode::ModePreview, 2},
                      ModeCase{{"/x", "-silent"}, RunMode::ModeFullScreen, 0},
                      ModeCase{{"--help"}, RunMode::ModeConfigure, 0}));

// The arguments after the program name are joined with single blanks and lowered as text: "0x1F"
// becomes "0x1f" and is not read as a number.
TEST(LoweredCommandLine, JoinsTheArgumentsWithBlanksInLowerCase) {
  const char* argv[] = {"/usr/bin/aerolume", "/P", "0x1F", "Two Words"};
  EXPECT_EQ(LoweredCommandLine(4, argv), "/p 0x1f two words");
  const char* bare[] = {"aerolume"};
  EXPECT_EQ(LoweredCommandLine(1, bare), "");
}

}  // namespace
