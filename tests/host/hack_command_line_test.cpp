// The daemons' command line: which starts are theirs, which window they name, and which ids are
// refused (every refusal must end the run with a message, never draw somewhere unintended).
#include "host/hack_command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace aerolume::host {
namespace {

// Expected window for the cases that must draw on the root.
constexpr platform::WindowHandle kRootWindow = 0;

struct HackCase {
  const char* name;
  std::vector<std::string_view> arguments;
  std::optional<std::string_view> variable;  // $XSCREENSAVER_WINDOW; empty: unset
  // Expected: not a daemon's start at all, a window (0: the root window), or an error that
  // quotes this text.
  bool isHack;
  platform::WindowHandle window;
  // When set, only this text is checked and the window is ignored.
  const char* errorQuotes;
};
void PrintTo(const HackCase& c, std::ostream* out) { *out << c.name; }

class HackArguments : public ::testing::TestWithParam<HackCase> {};

TEST_P(HackArguments, NameTheWindowOrRefuseTheId) {
  const HackCase& c = GetParam();
  // nullopt means the arguments are not a daemon's start at all.
  const std::optional<HackRun> run = ParseHackArguments(c.arguments, c.variable);
  ASSERT_EQ(run.has_value(), c.isHack);
  if (!run) return;
  // The text need only appear inside the message, so the message can wrap it in more words.
  if (c.errorQuotes) {
    EXPECT_NE(run->error.find(c.errorQuotes), std::string::npos) << run->error;
  } else {
    // Success means an empty error and the expected window.
    EXPECT_EQ(run->error, "");
    EXPECT_EQ(run->window, c.window);
  }
}

// Only whole, lower-case flags count, so -rooted, --window-identity and --ROOT stay with the
// grammar. The variable may be hex with 0x or 0X, or decimal. Unset or empty means the root.
// --window-id beats the variable, even a bad one, and the last id given counts. Ids up to
// 0x1FFFFFFF pass. Zero, 0x20000000, blanks, signs, junk, a bare prefix, hex without a prefix, or
// more than 64 bits are refused and quoted.
INSTANTIATE_TEST_SUITE_P(
    Table, HackArguments,
    ::testing::Values(
        // Not the daemons': the mode grammar decides.
        HackCase{"NoArguments", {}, "0x2a00005", false, 0, nullptr},
        HackCase{"GrammarSwitches", {"/p", "1234"}, "0x2a00005", false, 0, nullptr},
        HackCase{"OnlyWholeArgumentsCount",
                 {"-rooted", "--window-identity", "5"},
                 std::nullopt,
                 false,
                 0,
                 nullptr},
        HackCase{"CaseMatters", {"--ROOT"}, std::nullopt, false, 0, nullptr},
        // --root with the variable in each daemon's form.
        HackCase{"HexFromXScreenSaver", {"--root"}, "0x2A00005", true, 0x2a00005, nullptr},
        HackCase{"DecimalFromXsecurelock", {"-root"}, "44040197", true, 44040197, nullptr},
        HackCase{"UpperCasePrefix", {"-root"}, "0X1f", true, 0x1f, nullptr},
        HackCase{"LargestXId", {"--root"}, "0x1FFFFFFF", true, 0x1fffffff, nullptr},
        HackCase{"UnsetMeansRoot", {"--root"}, std::nullopt, true, kRootWindow, nullptr},
        HackCase{"EmptyMeansRoot", {"--root"}, "", true, kRootWindow, nullptr},
        HackCase{"BeforeTheGrammar", {"/s", "--root"}, "0x400001", true, 0x400001, nullptr},
        HackCase{"OtherArgumentsIgnored", {"--root", "-fps"}, "77", true, 77, nullptr},
        // --window-id names the window instead, in either form, with or without --root.
        HackCase{"BothFlagsTheIdWins",
                 {"--root", "--window-id", "0x400001"},
                 "0x2a00005",
                 true,
                 0x400001,
                 nullptr},
        HackCase{"IdBeforeRoot", {"-window-id", "1234", "-root"}, "0x2a00005", true, 1234, nullptr},
        HackCase{"IdAlone", {"--window-id", "1234"}, std::nullopt, true, 1234, nullptr},
        HackCase{"IdIgnoresABadVariable",
                 {"--root", "--window-id", "0x10"},
                 "junk",
                 true,
                 0x10,
                 nullptr},
        HackCase{"LastIdCounts",
                 {"--window-id", "0x12", "--window-id", "0x34"},
                 std::nullopt,
                 true,
                 0x34,
                 nullptr},
        // Refused ids.
        HackCase{"IdMissing",
                 {"--root", "--window-id"},
                 "0x2a00005",
                 true,
                 0,
                 "--window-id needs a window id"},
        HackCase{
            "GarbageVariable", {"--root"}, "window", true, 0, "XSCREENSAVER_WINDOW=\"window\""},
        HackCase{"GarbageId", {"--window-id", "0xZZ"}, "0x2a00005", true, 0, "\"0xZZ\""},
        HackCase{"PrefixOnly", {"--root"}, "0x", true, 0, "\"0x\""},
        HackCase{"TrailingJunk", {"--root"}, "12abc", true, 0, "\"12abc\""},
        HackCase{"TrailingBlank", {"--root"}, "0x12 ", true, 0, "\"0x12 \""},
        HackCase{"LeadingBlank", {"--root"}, " 12", true, 0, "\" 12\""},
        HackCase{"Negative", {"--window-id", "-5"}, std::nullopt, true, 0, "\"-5\""},
        HackCase{"Plus", {"--root"}, "+5", true, 0, "\"+5\""},
        HackCase{"HexWithoutPrefix", {"--root"}, "2a00005", true, 0, "\"2a00005\""},
        HackCase{"Zero", {"--root"}, "0", true, 0, "\"0\""},
        HackCase{"AboveXIds", {"--root"}, "0x20000000", true, 0, "\"0x20000000\""},
        HackCase{"Beyond64Bits",
                 {"--root"},
                 "99999999999999999999999",
                 true,
                 0,
                 "\"99999999999999999999999\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Lower-case hex with a 0x prefix and no padding, so 1 becomes "0x1".
TEST(WindowIdText, IsHexadecimalAsXToolsShowIt) {
  EXPECT_EQ(WindowIdText(0x2a00005), "0x2a00005");
  EXPECT_EQ(WindowIdText(1), "0x1");
}

}  // namespace
}  // namespace aerolume::host
