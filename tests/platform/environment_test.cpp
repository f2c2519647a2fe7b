// The one reading of the environment: each variable this system reads lands in its own field, and
// the README's and the manual page's lists of variables name exactly the variables the program
// reads (the README on every system, the manual page on Linux).
#include "platform/environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <regex>
#include <set>
#include <string>

namespace aerolume::platform {
namespace {

// The variables read by the systems named.
std::set<std::string> VariablesRead(std::initializer_list<ReadBy> systems) {
  std::set<std::string> names;
  for (const EnvironmentVariable& variable : kEnvironmentVariables) {
    if (std::find(systems.begin(), systems.end(), variable.readBy) != systems.end())
      names.insert(variable.name);
  }
  return names;
}

TEST(ReadEnvironment, EachVariableLandsInItsOwnField) {
  std::vector<std::optional<std::string>> saved;
  for (const EnvironmentVariable& variable : kEnvironmentVariables) {
    const char* value = std::getenv(variable.name);
    saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    ::setenv(variable.name, (std::string("value of ") + variable.name).c_str(), 1);
  }
  const Environment set = ReadEnvironment();
  for (const EnvironmentVariable& variable : kEnvironmentVariables) ::unsetenv(variable.name);
  const Environment unset = ReadEnvironment();
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (saved[i]) ::setenv(kEnvironmentVariables[i].name, saved[i]->c_str(), 1);
  }

  // Another system's variable stays empty, set or not.
  for (const EnvironmentVariable& variable : kEnvironmentVariables) {
    EXPECT_EQ(set.*variable.field,
              ReadHere(variable) ? std::string("value of ") + variable.name : "")
        << variable.name;
    EXPECT_EQ(unset.*variable.field, "") << variable.name;
  }
  EXPECT_EQ(VariablesRead({ReadBy::Linux, ReadBy::Windows, ReadBy::Both}).size(),
            std::size(kEnvironmentVariables))
      << "a name twice";
  // A field without its line in the table would never be read.
  EXPECT_EQ(sizeof(Environment), std::size(kEnvironmentVariables) * sizeof(std::string));
}

// The names in backquotes in the first column of the README's table under its heading
// "Environment" (of any level).
std::set<std::string> ReadmeVariables() {
  std::ifstream readme(AEROLUME_SOURCE_DIR "/README.md");
  std::set<std::string> names;
  std::string line;
  bool inSection = false;
  const std::regex name("`([A-Z][A-Z0-9_]*)`");
  while (std::getline(readme, line)) {
    if (line.rfind('#', 0) == 0) {
      inSection = line.substr(line.find_first_not_of('#')) == " Environment";
    }
    if (!inSection || line.rfind("| `", 0) != 0) continue;
    const std::string firstColumn = line.substr(1, line.find('|', 1) - 1);
    for (std::sregex_iterator match(firstColumn.begin(), firstColumn.end(), name), end;
         match != end; ++match) {
      names.insert((*match)[1]);
    }
  }
  return names;
}

// The tags (".TP" then ".B NAME") of the manual page's ENVIRONMENT section.
std::set<std::string> ManualPageVariables() {
  std::ifstream page(AEROLUME_SOURCE_DIR "/packaging/aerolume.6.in");
  std::set<std::string> names;
  std::string line;
  bool inSection = false;
  bool tag = false;
  while (std::getline(page, line)) {
    if (line.rfind(".SH ", 0) == 0) inSection = line == ".SH ENVIRONMENT";
    if (inSection && tag && line.rfind(".B ", 0) == 0) names.insert(line.substr(3));
    tag = line == ".TP";
  }
  return names;
}

// The README speaks of every system, the manual page of Linux.
TEST(EnvironmentDocumentation, TheReadmeAndTheManualPageNameTheVariablesRead) {
  EXPECT_EQ(ReadmeVariables(), VariablesRead({ReadBy::Linux, ReadBy::Windows, ReadBy::Both}))
      << "README.md, section Environment";
  EXPECT_EQ(ManualPageVariables(), VariablesRead({ReadBy::Linux, ReadBy::Both}))
      << "packaging/aerolume.6.in, ENVIRONMENT";
}

}  // namespace
}  // namespace aerolume::platform
