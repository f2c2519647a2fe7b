// --help, -h and --version: recognised only as whole arguments spelt exactly so, so that no
// command line of the mode grammar or of the daemons turns into one of them.
#include "host/help_and_version.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"

namespace aerolume::host {
namespace {

TEST(FindInfoRequest, OnlyWholeArgumentsSpeltExactly) {
  const struct {
    std::vector<std::string_view> arguments;
    std::optional<InfoRequest> request;
  } cases[] = {
      {{"--help"}, InfoRequest::Help},
      {{"-h"}, InfoRequest::Help},
      {{"--version"}, InfoRequest::Version},
      // Before the mode grammar and the daemons' switches, wherever it stands.
      {{"/s", "-h"}, InfoRequest::Help},
      {{"--root", "--version"}, InfoRequest::Version},
      {{"/p", "1234", "--help"}, InfoRequest::Help},
      // The first one counts.
      {{"--version", "-h"}, InfoRequest::Version},
      {{"-h", "--version"}, InfoRequest::Help},
      // The mode grammar's and the daemons' command lines stay theirs.
      {{}, std::nullopt},
      {{"/s"}, std::nullopt},
      {{"-S"}, std::nullopt},
      {{"/p", "1234"}, std::nullopt},
      {{"-p:1234"}, std::nullopt},
      {{"/testpreview"}, std::nullopt},
      {{"/c:5678"}, std::nullopt},
      {{"-a"}, std::nullopt},
      {{"--root"}, std::nullopt},
      {{"-window-id", "0x400001"}, std::nullopt},
      // Near misses are no request either: the grammar decides what they are.
      {{"/h"}, std::nullopt},
      {{"-H"}, std::nullopt},
      {{"--HELP"}, std::nullopt},
      {{"-help"}, std::nullopt},
      {{"--helper"}, std::nullopt},
      {{"-hs"}, std::nullopt},
      {{"/s-h"}, std::nullopt},
      {{"--version=2"}, std::nullopt},
      {{"-v"}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string_view argument : c.arguments) line += std::string(argument) + ' ';
    EXPECT_EQ(FindInfoRequest(c.arguments), c.request) << line;
  }
}

TEST(UsageText, NamesEverySwitchAndEveryVariableRead) {
  const std::string usage = UsageText();
  for (const char* switchName : {"/s", "/c", "/p WINDOW", "/a", "/testpreview", "--root", "-root",
                                 "--window-id ID", "-window-id ID", "--help", "-h", "--version"}) {
    EXPECT_NE(usage.find(switchName), std::string::npos) << switchName;
  }
  for (const platform::EnvironmentVariable& variable : platform::kEnvironmentVariables) {
    EXPECT_NE(usage.find(std::string("  ") + variable.name + "\n"), std::string::npos)
        << variable.name;
  }
  // A terminal of 80 columns shows every line whole.
  std::size_t start = 0;
  for (std::size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
  }
}

}  // namespace
}  // namespace aerolume::host
