// The generator's command line: what it accepts, what it refuses, and how the program exits.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/skygen_test_support.h"
#include "tools/skygen/command_line.h"

namespace aerolume::skygen {
namespace {

// One command line that ParseCommandLine must refuse: what names the case and becomes the test
// name, and errorMentions is text the error must contain, so the reason points at the bad option
// or value.
struct RefusedCase {
  const char* what;
  std::vector<std::string> arguments;
  const char* errorMentions;
};

class RefusedCommandLineTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLineTest, IsRefusedWithAReason) {
  const ParsedCommandLine parsed = ParseCommandLine(GetParam().arguments);
  // An empty error fails this check, since no case's errorMentions is empty.
  EXPECT_NE(parsed.error.find(GetParam().errorMentions), std::string::npos) << parsed.error;
}

// 4294967296 is refused here while 4294967295 is accepted below, so seeds must fit in 32 unsigned
// bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLineTest,
    ::testing::Values(
        RefusedCase{"nothing", {}, "--out"}, RefusedCase{"no preset", {"--out", "x"}, "--preset"},
        RefusedCase{"no folder", {"--preset", "dawn"}, "--out"},
        RefusedCase{"unknown option", {"--out", "x", "--preset", "dawn", "--fast"}, "--fast"},
        RefusedCase{"unknown preset", {"--out", "x", "--preset", "noon"}, "noon"},
        RefusedCase{"value missing at the end", {"--preset", "dawn", "--out"}, "--out needs"},
        RefusedCase{"empty value", {"--out", "", "--preset", "dawn"}, "--out needs"},
        RefusedCase{"negative seed", {"--out", "x", "--preset", "dawn", "--seed", "-1"}, "-1"},
        RefusedCase{"seed too large",
                    {"--out", "x", "--preset", "dawn", "--seed", "4294967296"},
                    "4294967296"},
        RefusedCase{"seed with junk", {"--out", "x", "--preset", "dawn", "--seed", "12x"}, "12x"},
        RefusedCase{
            "seed not a number", {"--out", "x", "--preset", "dawn", "--seed", "abc"}, "abc"}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Test names may hold only letters, digits and underscores, so each other character becomes
      // '_' ("no preset" gives "no_preset"); the cast keeps isalnum defined for negative char
      // values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(CommandLineTest, ReadsFolderPresetAndSeedInAnyOrder) {
  const ParsedCommandLine parsed =
      ParseCommandLine({"--seed", "4294967295", "--preset", "dusk", "--out", "sky dir"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.request.action, Request::Action::kGenerate);
  EXPECT_EQ(parsed.request.outFolder, "sky dir");
  EXPECT_EQ(parsed.request.preset, "dusk");
  EXPECT_EQ(parsed.request.seed, 4294967295u);
  // Without --seed the seed is 1.
  EXPECT_EQ(ParseCommandLine({"--out", "x", "--preset", "dusk"}).request.seed, 1u);
}

TEST(CommandLineTest, HelpAndListNeedNothingElse) {
  EXPECT_EQ(ParseCommandLine({"--help"}).request.action, Request::Action::kHelp);
  EXPECT_EQ(ParseCommandLine({"--list-presets"}).request.action, Request::Action::kListPresets);
  // With both options given, help is chosen.
  EXPECT_EQ(ParseCommandLine({"--list-presets", "--help"}).request.action, Request::Action::kHelp);
}

// Runs the installed-to-be program with a shell command line; its exit status.
int RunSkygen(const std::string& arguments) {
  // Output is discarded; only the exit status matters.
  const std::string command =
      std::string(AEROLUME_SKYGEN_PROGRAM) + " " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // A program ended by a signal gives -1, which no expectation below matches.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Exit status 0 means success, 2 a refused command line, and 1 a failure while writing.
TEST(SkygenProgramTest, ExitStatusTellsSuccessFromRefusalAndFailure) {
  testing::TempFolder folder;
  EXPECT_EQ(RunSkygen("--help"), 0);
  EXPECT_EQ(RunSkygen("--list-presets"), 0);
  EXPECT_EQ(RunSkygen("--preset nowhere --out " + folder.File("a")), 2);
  EXPECT_EQ(RunSkygen("--bogus"), 2);
  std::ofstream(folder.File("file")) << "x";
  // "file" is a plain file, so the folder file/sky cannot be created and writing fails with 1.
  EXPECT_EQ(RunSkygen("--preset dawn --out " + folder.File("file/sky")), 1);
  // A successful run must leave scene.xml in the new folder.
  EXPECT_EQ(RunSkygen("--preset dawn --seed 5 --out " + folder.File("sky")), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.File("sky/scene.xml")));
}

}  // namespace
}  // namespace aerolume::skygen
