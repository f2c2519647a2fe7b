/*
 * Tests ScenarioList on real files in a TempFolder. Load reads entries from the first Scenes
 * element and keeps each entry's path and enabled flag. Save writes the whole document back,
 * changing only the enabled values and normalising the layout. A failed load shows exactly one
 * message box and blocks any later Save. The random-pick tests drive PickRandomSky and
 * PickRandomSkyPath with a seeded RandomSource and check the following: only enabled entries with
 * a path are chosen, the last pick is never repeated when another candidate exists, and the
 * results depend only on the seed.
 */
#include "settings/scenario_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/fakes/recording_message_boxes.h"
#include "settings/random_source.h"
#include "tests/settings/temp_folder.h"

namespace aerolume::settings {
namespace {

using testing::ReadText;
using testing::WriteText;

class ScenarioListTest : public ::testing::Test {
 protected:
  std::string ListPath() const { return folder.PathOf("defaultScenario.xml"); }
  // The file is rewritten first and then loaded into the fixture's own list, so several calls in
  // one test reload the same object.
  bool LoadText(const std::string& text) {
    WriteText(ListPath(), text);
    return list.Load(folder.Folders(), "defaultScenario.xml", boxes);
  }
  // A list of skies "sky0", "sky1", ... with the given "enabled" values.
  bool LoadFlags(const std::vector<int>& flags) {
    // For example, {1, 0} builds <Scenario><Scenes><Scene path="sky0" enabled="1"/><Scene
    // path="sky1" enabled="0"/></Scenes></Scenario>.
    std::string text = "<Scenario><Scenes>";
    for (std::size_t i = 0; i < flags.size(); ++i) {
      text += "<Scene path=\"sky" + std::to_string(i) + "\" enabled=\"" + std::to_string(flags[i]) +
              "\"/>";
    }
    return LoadText(text + "</Scenes></Scenario>");
  }
  bool Save() { return list.Save(folder.Folders(), "defaultScenario.xml"); }

  testing::TempFolder folder;
  platform::RecordingMessageBoxes boxes;
  ScenarioList list;
  // Seeded with 1 by default; tests whose results depend on the sequence reseed it.
  RandomSource random{1};
};

// This file mixes comments, a blank line, a Note element, an empty-bodied Scene, a Scene with no
// enabled attribute, an Extra element, a Scene with no path and a second Scenes block, so one load
// and save covers each of these.
constexpr char kInstalled[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<!-- installed skies -->\n"
    "<Catalogue version=\"2\">\n"
    "  <Title>Skies</Title>\n"
    "  <Scenes>\n"
    "    <Note path=\"not/an/entry\" />\n"
    "    <Scene path=\"skies/dawn\" enabled=\"1\" author=\"me\" />\n"
    "    <Scene enabled=\"0\" path=\"skies/dusk\"></Scene>\n"
    "\n"
    "    <Scene path=\"skies/storm\"/>\n"
    "    <!-- odd one out -->\n"
    "    <Extra path=\"skies/odd\" enabled=\"0\" />\n"
    "    <Scene title=\"no path\" />\n"
    "  </Scenes>\n"
    "  <Scenes>\n"
    "    <Scene path=\"skies/second\" enabled=\"0\" />\n"
    "  </Scenes>\n"
    "</Catalogue>\n";

TEST_F(ScenarioListTest, ReadsTheEntriesOfTheFirstScenesElement) {
  ASSERT_TRUE(LoadText(kInstalled));
  EXPECT_TRUE(boxes.shown.empty());
  // The five entries are dawn, dusk, storm, the Extra element and the pathless Scene. The Note and
  // the second Scenes block are not entries.
  ASSERT_EQ(list.SkyCount(), 5);
  const std::vector<std::string> paths = {"skies/dawn", "skies/dusk", "skies/storm", "skies/odd",
                                          ""};
  const std::vector<bool> enabled = {true, false, true, false, true};
  for (int i = 0; i < list.SkyCount(); ++i) {
    EXPECT_EQ(list.SkyPath(i), paths[i]) << i;
    EXPECT_EQ(list.IsSkyEnabled(i), enabled[i]) << i;
  }
  // The entry without a path is enabled but can never be shown.
  EXPECT_EQ(list.CountEnabledSkies(), 2);
  // There is one slot per entry. The usable indices are packed at the front and the remaining
  // slots hold -1. Here only dawn (0) and storm (2) are enabled and have a path.
  EXPECT_EQ(list.CandidateIndices(), (std::vector<std::int32_t>{0, 2, -1, -1, -1}));
}

TEST_F(ScenarioListTest, WritesBackOnlyTheEnabledFlagsInTheLibraryLayout) {
  ASSERT_TRUE(LoadText(kInstalled));
  list.SetSkyEnabled(0, 0);
  list.SetSkyEnabled(1, 1);
  ASSERT_TRUE(Save());
  // The save re-indents with four spaces per level, writes the empty-bodied Scene as self-closing,
  // drops the blank line and keeps the comments and attribute order. It adds enabled="1" where the
  // attribute was missing and leaves Note, Extra and the second Scenes block as they were.
  EXPECT_EQ(ReadText(ListPath()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
            "<!-- installed skies -->\n"
            "<Catalogue version=\"2\">\n"
            "    <Title>Skies</Title>\n"
            "    <Scenes>\n"
            "        <Note path=\"not/an/entry\" />\n"
            "        <Scene path=\"skies/dawn\" enabled=\"0\" author=\"me\" />\n"
            "        <Scene enabled=\"1\" path=\"skies/dusk\" />\n"
            "        <Scene path=\"skies/storm\" enabled=\"1\" />\n"
            "        <!-- odd one out -->\n"
            "        <Extra path=\"skies/odd\" enabled=\"0\" />\n"
            "        <Scene title=\"no path\" enabled=\"1\" />\n"
            "    </Scenes>\n"
            "    <Scenes>\n"
            "        <Scene path=\"skies/second\" enabled=\"0\" />\n"
            "    </Scenes>\n"
            "</Catalogue>\n");

  // What was written reads back as it was in memory.
  ScenarioList reloaded;
  ASSERT_TRUE(reloaded.Load(folder.Folders(), "defaultScenario.xml", boxes));
  ASSERT_EQ(reloaded.SkyCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(reloaded.IsSkyEnabled(i), list.IsSkyEnabled(i)) << i;
}

// How an "enabled" value reads, and what is written back for it unchanged.
TEST_F(ScenarioListTest, EnabledValuesFollowTheIntegerRule) {
  // Each case gives the attribute text, the flag it must read as, and the attribute the save must
  // write. Text starting with an integer keeps that integer, so "0abc" becomes 0 and " -1" becomes
  // -1. Text with no leading integer, or no attribute at all, reads as enabled and is written as
  // 1.
  const struct {
    const char* attribute;
    bool enabled;
    const char* written;
  } cases[] = {
      {"", true, "enabled=\"1\""},  // no attribute
      {" enabled=\"0\"", false, "enabled=\"0\""},
      {" enabled=\"1\"", true, "enabled=\"1\""},
      {" enabled=\"2\"", true, "enabled=\"2\""},
      {" enabled=\" -1\"", true, "enabled=\"-1\""},
      {" enabled=\"0abc\"", false, "enabled=\"0\""},
      {" enabled=\"yes\"", true, "enabled=\"1\""},
      {" enabled=\"\"", true, "enabled=\"1\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attribute);
    ASSERT_TRUE(
        LoadText(std::string("<r><Scenes><Scene path=\"a\"") + c.attribute + "/></Scenes></r>"));
    ASSERT_EQ(list.SkyCount(), 1);
    EXPECT_EQ(list.IsSkyEnabled(0), c.enabled);
    ASSERT_TRUE(Save());
    // Matching the whole element checks the attribute order (path before enabled) and the " />"
    // ending as well as the value.
    EXPECT_NE(ReadText(ListPath()).find(std::string("<Scene path=\"a\" ") + c.written + " />"),
              std::string::npos)
        << ReadText(ListPath());
  }
}

TEST_F(ScenarioListTest, ListsWithoutEntries) {
  // None of these has an entry: a lone root, a Scene under another element, only a Note inside
  // Scenes, a Scene outside an empty Scenes, and no element at all. All of them still load without
  // a box.
  const char* const files[] = {
      "<r/>",
      "<r><Other><Scene path=\"a\"/></Other></r>",
      "<r><Scenes><Note path=\"a\"/></Scenes></r>",
      "<r><Scene path=\"a\"/><Scenes/></r>",
      "<!-- no element at all -->",
  };
  for (const char* text : files) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(LoadText(text));
    EXPECT_EQ(list.SkyCount(), 0);
    EXPECT_EQ(list.CountEnabledSkies(), 0);
    // With no entries a pick gives -1 and no path, and LastPick stays at -1.
    EXPECT_EQ(list.PickRandomSky(random), -1);
    EXPECT_EQ(list.PickRandomSkyPath(random), std::nullopt);
    EXPECT_EQ(list.LastPick(), -1);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ScenarioListTest, NothingIsWrittenWithoutADocumentElement) {
  // Loading a document with no element succeeds, but there is nothing to write back, so Save
  // refuses and the file keeps its exact bytes.
  const std::string text = "<?xml version=\"1.0\" ?>\n<!-- only a comment -->\n";
  ASSERT_TRUE(LoadText(text));
  EXPECT_FALSE(Save());
  EXPECT_EQ(ReadText(ListPath()), text);
}

TEST_F(ScenarioListTest, NewListIsEmptyAndSavesNothing) {
  EXPECT_EQ(list.SkyCount(), 0);
  EXPECT_EQ(list.LastPick(), -1);
  EXPECT_EQ(list.PickRandomSky(random), -1);
  // A list that was never loaded refuses to save and does not create the file.
  EXPECT_FALSE(Save());
  EXPECT_FALSE(std::filesystem::exists(ListPath()));
}

// A file that cannot be loaded gives the box and an empty list, and the installed file must
// never be replaced by what little of it was parsed.
TEST_F(ScenarioListTest, FailedLoadReportsAndNeverWritesBack) {
  // The cases are a truncated tag, a missing closing tag, an empty file, a truncated multi-byte
  // sequence, a stray byte at the end, an unquoted attribute value, a repeated attribute and a
  // bare ampersand. Each must make Load fail.
  const std::string broken[] = {
      "<r><Scenes><Scene path=\"a\" enabled=\"0\"/><Scene path=\"b\"",
      "<r><Scenes><Scene path=\"a\"/></Scenes>",
      "",
      // The file ends inside a UTF-8 sequence: the old reader read past its buffer.
      "<?xml version=\"1.0\" ?><r><Scenes><Scene path=\"sky\xD5",
      "<?xml version=\"1.0\" ?><r><Scenes><Scene path=\"a\"/>\xF4",
      // Read only by the old reader's leniency, then written back in a form it refused.
      "<?xml version=\"1.0\" ?><r><Scenes><Scene path=sky\xE9 enabled=\"0\"/></Scenes></r>",
      "<r><Scenes><Scene path=\"a\" path=\"b\"/></Scenes></r>",
      "<r><Scenes><Scene path=\"sun & moon\"/></Scenes></r>",
  };
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    boxes.shown.clear();
    EXPECT_FALSE(LoadText(text));
    EXPECT_EQ(list.SkyCount(), 0);
    EXPECT_EQ(list.PickRandomSkyPath(random), std::nullopt);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The caption is the path as the list builds it from the data folder, which here contains a
    // double slash.
    EXPECT_EQ(boxes.shown[0].caption, folder.DataDir() + "//defaultScenario.xml");
    EXPECT_EQ(boxes.shown[0].text, "Error opening file for reading");
    EXPECT_EQ(boxes.shown[0].buttons, platform::Buttons::Ok);
    EXPECT_FALSE(Save());
    EXPECT_EQ(ReadText(ListPath()), text);
  }
}

// Whatever is read and saved reads back the same, and saving it again changes nothing.
TEST_F(ScenarioListTest, SavedListReadsBackTheSame) {
  // Each case is saved with entry 0 disabled, read back and compared with the expected paths. The
  // reloaded list is then saved again and must match the first save byte for byte.
  const struct {
    const char* name;
    std::string file;
    std::vector<std::string> paths;
  } cases[] = {
      {"utf-8 path",
       "<?xml version=\"1.0\" ?><r><Scenes><Scene path=\"ciel-\xC3\xA9t\xC3\xA9\"/></Scenes></r>",
       {"ciel-\xC3\xA9t\xC3\xA9"}},
      // A byte that is no UTF-8 before the closing quote: the old reader took the quote into the
      // value and read a different list.
      {"latin-1 path",
       "<?xml version=\"1.0\" ?><r><Scenes><Scene path=\"caf\xE9\" enabled=\"0\"/>"
       "<Scene path=\"b\"/></Scenes></r>",
       {"caf\xE9", "b"}},
      {"references",
       "<r><Scenes><Scene path=\"a&amp;b &quot;c&quot; &apos;d&apos; &lt;e&gt; &#xE9;\"/>"
       "</Scenes></r>",
       {"a&b \"c\" 'd' <e> \xC3\xA9"}},
      // Written back by the old printer as "&#x41;", which then read as "A".
      {"literal reference", "<r><Scenes><Scene path=\"&amp;#x41;\"/></Scenes></r>", {"&#x41;"}},
      {"white space", "<r><Scenes><Scene path=\" sky\tone \n\"/></Scenes></r>", {" sky\tone \n"}},
      {"text with spaces as references",
       "<r><Title>&#x20;two&#x20;&#x20;spaces </Title><Scenes><Scene path=\"a\"/></Scenes></r>",
       {"a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(LoadText(c.file));
    // Switching entry 0 off makes the save change something, so the round trip goes through the
    // writer rather than reproducing the input bytes.
    list.SetSkyEnabled(0, 0);
    ASSERT_TRUE(Save());
    const std::string saved = ReadText(ListPath());

    ScenarioList reloaded;
    ASSERT_TRUE(reloaded.Load(folder.Folders(), "defaultScenario.xml", boxes));
    ASSERT_EQ(reloaded.SkyCount(), static_cast<std::int32_t>(c.paths.size()));
    for (int i = 0; i < reloaded.SkyCount(); ++i) {
      EXPECT_EQ(reloaded.SkyPath(i), c.paths[i]) << i;
      EXPECT_EQ(reloaded.IsSkyEnabled(i), list.IsSkyEnabled(i)) << i;
    }
    ASSERT_TRUE(reloaded.Save(folder.Folders(), "defaultScenario.xml"));
    EXPECT_EQ(ReadText(ListPath()), saved);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ScenarioListTest, FailedReloadForgetsTheEarlierList) {
  ASSERT_TRUE(LoadFlags({1, 1}));
  // With the file moved away the reload fails. The earlier two-entry list must be dropped, Save
  // must refuse, and no file may reappear at the old path.
  std::filesystem::rename(ListPath(), folder.PathOf("moved.xml"));
  EXPECT_FALSE(list.Load(folder.Folders(), "defaultScenario.xml", boxes));
  EXPECT_EQ(list.SkyCount(), 0);
  EXPECT_FALSE(Save());
  EXPECT_FALSE(std::filesystem::exists(ListPath()));
  ASSERT_EQ(boxes.shown.size(), 1u);
}

TEST_F(ScenarioListTest, PicksAlternateBetweenTwoEnabledSkies) {
  ASSERT_TRUE(LoadFlags({1, 0, 1}));
  EXPECT_EQ(list.CountEnabledSkies(), 2);
  EXPECT_EQ(list.CandidateIndices(), (std::vector<std::int32_t>{0, 2, -1}));
  // With two candidates and no repeat allowed, each pick after the first must be the other one,
  // and 2 - previous maps 0 to 2 and 2 to 0.
  random.Seed(7);
  std::int32_t previous = list.PickRandomSky(random);
  ASSERT_TRUE(previous == 0 || previous == 2);
  for (int i = 0; i < 50; ++i) {
    const std::int32_t pick = list.PickRandomSky(random);
    ASSERT_EQ(pick, 2 - previous) << "pick " << i;
    EXPECT_EQ(list.LastPick(), pick);
    previous = pick;
  }
}

TEST_F(ScenarioListTest, NeverTheSameSkyTwiceInARow) {
  ASSERT_TRUE(LoadFlags({1, 0, 1, 1, 0, 1}));
  const std::set<std::int32_t> enabled = {0, 2, 3, 5};
  for (unsigned seed : {1u, 2u, 42u, 1234567u, 4000000000u}) {
    SCOPED_TRACE(seed);
    random.Seed(seed);
    std::set<std::int32_t> seen;
    // The list is not reset between seeds, so the first pick under a new seed must also differ
    // from the last pick under the previous seed.
    std::int32_t previous = list.LastPick();
    for (int i = 0; i < 1000; ++i) {
      const std::optional<std::string> path = list.PickRandomSkyPath(random);
      const std::int32_t pick = list.LastPick();
      ASSERT_NE(pick, previous);
      ASSERT_TRUE(enabled.count(pick)) << pick;
      // The path returned must belong to the index that LastPick now reports.
      ASSERT_EQ(path, "sky" + std::to_string(pick));
      seen.insert(pick);
      previous = pick;
    }
    EXPECT_EQ(seen, enabled);
  }
}

TEST_F(ScenarioListTest, OneEnabledSkyIsAlwaysPicked) {
  ASSERT_TRUE(LoadFlags({0, 0, 1, 0}));
  random.Seed(3);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(list.PickRandomSky(random), 2);
    EXPECT_EQ(list.LastPick(), 2);
  }
  // The path form picks the same single candidate, and the draw comparison below covers this call
  // too.
  EXPECT_EQ(list.PickRandomSkyPath(random), "sky2");
  // Nothing was drawn: the scenes built after the pick get the same clouds as without it.
  RandomSource untouched(3);
  EXPECT_EQ(random.Draw(), untouched.Draw());
}

// The picks depend on nothing but the seed; each try takes one draw and the slot its remainder
// names.
TEST_F(ScenarioListTest, PicksAreAFunctionOfTheSeed) {
  ASSERT_TRUE(LoadFlags({1, 1, 0, 1, 1, 1}));
  // Each run loads a fresh list, so its LastPick starts at -1 and no earlier pick affects the
  // sequence.
  const auto picksFrom = [this](std::uint32_t seed) {
    ScenarioList fresh;
    EXPECT_TRUE(fresh.Load(folder.Folders(), "defaultScenario.xml", boxes));
    RandomSource source(seed);
    std::vector<std::int32_t> picks;
    for (int i = 0; i < 30; ++i) picks.push_back(fresh.PickRandomSky(source));
    return picks;
  };
  const std::vector<std::int32_t> picks = picksFrom(7);
  EXPECT_EQ(picksFrom(7), picks);
  EXPECT_NE(picksFrom(8), picks);

  RandomSource draws(7);
  const std::int32_t candidates[] = {0, 1, 3, 4, 5};
  // Entry 2 is disabled, leaving five candidates. If the first draw were 12, then 12 % 5 = 2 would
  // name slot 2, which is entry 3.
  EXPECT_EQ(picks[0], candidates[draws.Draw() % 5]);
}

TEST(RandomSource, DrawsNonNegativeIntegersOverThirtyOneBits) {
  RandomSource random(20240611);
  // Starting lowest at INT32_MAX and highest at 0 lets the first draw set both.
  std::int32_t lowest = INT32_MAX, highest = 0;
  for (int i = 0; i < 10000; ++i) {
    const std::int32_t value = random.Draw();
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_GE(lowest, 0);
  // The whole range is used, the bottom and the top: the remainders taken of it stay even.
  EXPECT_LT(lowest, 1 << 22);
  // 1 << 22 is 4194304, about 1/512 of the 31-bit range. Over 10000 draws, a source that left out
  // either end of the range would fail one of these bounds.
  EXPECT_GT(highest, INT32_MAX - (1 << 22));
}

TEST_F(ScenarioListTest, NoEnabledSkyGivesTheFirstEntryAndKeepsLastPick) {
  ASSERT_TRUE(LoadFlags({0, 1, 0}));
  ASSERT_EQ(list.PickRandomSky(random), 1);
  list.SetSkyEnabled(1, 0);
  // With no candidate left, the first entry is returned. LastPick stays at the earlier pick of 1,
  // and every candidate slot becomes -1.
  EXPECT_EQ(list.PickRandomSky(random), 0);
  EXPECT_EQ(list.PickRandomSkyPath(random), "sky0");
  EXPECT_EQ(list.LastPick(), 1);
  EXPECT_EQ(list.CandidateIndices(), (std::vector<std::int32_t>{-1, -1, -1}));
}

TEST_F(ScenarioListTest, EntriesWithoutPathAreNeverPicked) {
  ASSERT_TRUE(
      LoadText("<r><Scenes><Scene enabled=\"1\"/><Scene path=\"b\"/><Scene/></Scenes></r>"));
  ASSERT_EQ(list.SkyCount(), 3);
  EXPECT_EQ(list.SkyPath(0), "");
  // The first entry is enabled but has no path, and the third has neither attribute, so only "b"
  // counts as enabled and pickable.
  EXPECT_EQ(list.CountEnabledSkies(), 1);
  random.Seed(11);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(list.PickRandomSkyPath(random), "b");

  // With nothing to pick, the first entry is the answer, and it has no path to give.
  list.SetSkyEnabled(1, 0);
  EXPECT_EQ(list.PickRandomSky(random), 0);
  EXPECT_EQ(list.PickRandomSkyPath(random), std::nullopt);
}

}  // namespace
}  // namespace aerolume::settings
