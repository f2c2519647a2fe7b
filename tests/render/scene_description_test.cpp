// Reading "scene.xml": which elements count, and what an unreadable description does.
#include "render/scene_description.h"

#include <gtest/gtest.h>

#include "platform/fakes/recording_message_boxes.h"
#include "tests/render/picture_fixtures.h"

namespace aerolume::render {
namespace {

using Entries = std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>>;

// One document and what reading it must give: the back and sun file names, and each cloud as a
// (file, alpha) pair, where an empty optional means that element or attribute was not found.
struct Case {
  const char* name;
  const char* xml;
  std::optional<std::string> back, sun;
  Entries clouds;
};

// The cases pin the reading rules. The root's name does not matter. Only the first Back and the
// first Sun count. Only direct children of the root, and of its Clouds, are looked at. Cloud
// entries begin at the first Cloud child, and from there every later child counts whatever its
// name, so the second Puff is taken and the first is not. Entity and character references come out
// decoded, with &#xE9; as its UTF-8 bytes. Other bytes and the spaces inside a value pass through
// unchanged.
const Case kCases[] = {
    {"Complete",
     R"(<Scene><Back file="back.jpg"/><Sun file="sun.tga"/>
        <Clouds><Cloud file="c.jpg" alpha="ca.jpg"/></Clouds></Scene>)",
     "back.jpg",
     "sun.tga",
     {{"c.jpg", "ca.jpg"}}},
    {"AnyRootName",
     R"(<?xml version="1.0"?><!-- sky --><Whatever><Back file="b.jpg"/></Whatever>)",
     "b.jpg",
     {},
     {}},
    {"FirstOfEachCounts",
     R"(<S><Back file="1.jpg"/><Back file="2.jpg"/><Sun file="1.tga"/><Sun file="2.tga"/></S>)",
     "1.jpg",
     "1.tga",
     {}},
    {"WithoutFileCountsAsMissing", R"(<S><Back name="b.jpg"/><Sun/></S>)", {}, {}, {}},
    {"NestedDeeperIsNotFound",
     R"(<S><Group><Back file="b.jpg"/><Sun file="s.tga"/><Clouds><Cloud file="c" alpha="a"/></Clouds></Group></S>)",
     {},
     {},
     {}},
    {"EntriesStartAtTheFirstCloud",
     R"(<S><Clouds><Puff file="x" alpha="y"/><Cloud file="c1" alpha="a1"/>
        <Puff file="c2" alpha="a2"/><Cloud file="c3"/><Cloud alpha="a4"/></Clouds></S>)",
     {},
     {},
     {{"c1", "a1"}, {"c2", "a2"}, {"c3", {}}, {{}, "a4"}}},
    {"CloudsWithoutCloud", R"(<S><Clouds><Puff file="x" alpha="y"/></Clouds></S>)", {}, {}, {}},
    {"NamesWithReferencesAndNonAsciiBytes",
     "<?xml version=\"1.0\"?><S><Back file=\"ciel &amp; mer \xC3\xA9t\xC3\xA9.jpg\"/>"
     "<Sun file=\"soleil\xE9.tga\"/><Clouds><Cloud file=\"n&#xE9;.jpg\" alpha=\" a.jpg "
     "\"/></Clouds></S>",
     "ciel & mer \xC3\xA9t\xC3\xA9.jpg",
     "soleil\xE9.tga",
     {{"n\xC3\xA9.jpg", " a.jpg "}}},
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Runs FindsThePictures once per entry of kCases.
class SceneDescriptionRead : public ::testing::TestWithParam<Case> {};

// Each case gets a fresh folder and recorder, so a box or file from one case cannot show up in
// another.
TEST_P(SceneDescriptionRead, FindsThePictures) {
  const Case& c = GetParam();
  testing::TempFolder folder;
  testing::WriteFile(folder.File("scene.xml"), std::string(c.xml));
  platform::RecordingMessageBoxes boxes;

  const auto description = ReadSceneDescription(folder.File("scene.xml"), boxes);
  ASSERT_TRUE(description.has_value());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(description->back, c.back);
  EXPECT_EQ(description->sun, c.sun);
  Entries clouds;
  // Flattens each CloudEntry into a pair, so that one EXPECT_EQ compares the whole list, including
  // its order and length.
  for (const CloudEntry& entry : description->clouds) clouds.emplace_back(entry.file, entry.alpha);
  EXPECT_EQ(clouds, c.clouds);
}

// The test names come from Case::name, so every name must stay a valid test-name identifier.
INSTANTIATE_TEST_SUITE_P(Documents, SceneDescriptionRead, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way a file can fail to load gives the same result: no description, and exactly one box.
// Its caption is the full path, so the box shows which sky is broken.
TEST(SceneDescription, UnloadableFilesShowTheBoxWithTheFullPath) {
  const struct {
    const char* name;
    std::optional<std::string> text;  // none: no file
  } cases[] = {
      {"missing", {}},
      {"malformed", "<Scene><Back file='b.jpg'></Scene>"},
      {"empty", ""},
      // The old reader read past its buffer on files that end inside a UTF-8 sequence.
      {"ends inside UTF-8 in a value", "<?xml version=\"1.0\"?><Scene><Back file=\"b\xD5"},
      {"ends inside UTF-8 in a text", "<?xml version=\"1.0\"?><Scene>\xF4"},
      {"unquoted value", "<Scene><Back file=b\xE9.jpg/></Scene>"},
      {"bare ampersand", "<Scene><Back file=\"sun & moon.jpg\"/></Scene>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    const std::string path = folder.File("scene.xml");
    // With no text, no file is written; that is the "missing" case.
    if (c.text) testing::WriteFile(path, *c.text);
    platform::RecordingMessageBoxes boxes;

    // A failed read returns nothing, and it must not show a second box or a different one.
    EXPECT_FALSE(ReadSceneDescription(path, boxes).has_value());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, path);
    EXPECT_EQ(boxes.shown[0].text, "Error opening file for reading");
    EXPECT_EQ(boxes.shown[0].buttons, platform::Buttons::Ok);
  }
}

// A well-formed document with no element is told apart from a broken one. It still gives no
// description, but no box is shown.
TEST(SceneDescription, DocumentWithoutElementGivesNothingQuietly) {
  testing::TempFolder folder;
  testing::WriteFile(folder.File("scene.xml"),
                     std::string("<?xml version=\"1.0\"?>\n<!-- no sky -->\n"));
  platform::RecordingMessageBoxes boxes;
  EXPECT_FALSE(ReadSceneDescription(folder.File("scene.xml"), boxes).has_value());
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace aerolume::render
