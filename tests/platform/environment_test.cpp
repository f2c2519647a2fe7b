// The one reading of the environment: each variable lands in its own field, and the README's and
// the manual page's lists of variables name exactly the variables the program reads.
#include "platform/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>

namespace aerolume::platform {
namespace {

std::set<std::string> VariablesRead() {
  std::set<std::string> names;
  for (const EnvironmentVariable& variable : kEnvironmentVariables) names.insert(variable.name);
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

  for (const EnvironmentVariable& variable : kEnvironmentVariables) {
    EXPECT_EQ(set.*variable.field, std::string("value of ") + variable.name);
    EXPECT_EQ(unset.*variable.field, "") << variable.name;
  }
  EXPECT_EQ(VariablesRead().size(), std::size(kEnvironmentVariables)) << "a name twice";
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

TEST(EnvironmentDocumentation, TheReadmeAndTheManualPageNameTheVariablesRead) {
  EXPECT_EQ(ReadmeVariables(), VariablesRead()) << "README.md, section Environment";
  EXPECT_EQ(ManualPageVariables(), VariablesRead()) << "packaging/aerolume.6.in, ENVIRONMENT";
}

}  // namespace
}  // namespace aerolume::platform
