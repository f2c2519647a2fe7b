// The settings files' XML: what is read, how it prints, what is refused, and that whatever is read
// prints into a file that reads back the same.
#include "settings/xml_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "tests/settings/temp_folder.h"
#include "tests/settings/without_root.h"

namespace aerolume::settings {
namespace {

using namespace std::string_literals;

// One layout case: name becomes the test's name, so it must be unique and made of letters, digits
// or underscores; file is the input as it may be found and printed is the exact text Print must
// give for it.
struct LayoutCase {
  const char* name;
  std::string file;
  std::string printed;
};

// Files as they may be found, and how each is written back.
const LayoutCase kLayoutCases[] = {
    {"Options", "<?xml version=\"1.0\" ?>\n<OPTIONS>\n    <RunCount v=\"3\" />\n</OPTIONS>\n",
     "<?xml version=\"1.0\" ?>\n<OPTIONS>\n    <RunCount v=\"3\" />\n</OPTIONS>\n"},
    {"DeclarationPartsInTheirOrder",
     "<?xml standalone='yes' encoding=\"UTF-8\" version='1.0'?><r/>",
     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<r />\n"},
    {"EmptyDeclarationPartsLeftOut", "<?xml version=\"1.0\" encoding=\"\"?><r/>",
     "<?xml version=\"1.0\" ?>\n<r />\n"},
    {"ByteOrderMarkKept", "\xEF\xBB\xBF<r/>", "\xEF\xBB\xBF<r />\n"},
    {"WindowsLineEnds", "<r>\r\n<a\r\nb=\"1\r\n2\r3\"/>\r\n</r>\r\n",
     "<r>\n    <a b=\"1&#x0A;2&#x0A;3\" />\n</r>\n"},
    {"CommentsIndentedLikeElements", "<!--top--><r><!-- in --><a><!--deep--></a></r><!--end-->",
     "<!--top-->\n<r>\n    <!-- in -->\n    <a>\n        <!--deep-->\n    "
     "</a>\n</r>\n<!--end-->\n"},
    {"EmptyElementsClosedWithSpaceSlash", "<r><a></a><b>   \n  </b><c x='1'/></r>",
     "<r>\n    <a />\n    <b />\n    <c x=\"1\" />\n</r>\n"},
    {"OnlyTextChildOnOneLine", "<r><t>  two \n  words  </t></r>",
     "<r>\n    <t>two words</t>\n</r>\n"},
    {"MixedContent", "<r>one<a/>two<!--c-->three</r>",
     "<r>one\n    <a />two\n    <!--c-->three\n</r>\n"},
    {"CDataKeptRaw", "<r><c><![CDATA[ <raw> & ]]></c><d>x<![CDATA[y]]></d></r>",
     "<r>\n    <c>\n        <![CDATA[ <raw> & ]]>\n</c>\n    <d>x\n        <![CDATA[y]]>\n\n    "
     "</d>\n</r>\n"},
    {"AttributeWithDoubleQuoteInSingleQuotes", "<r a='say \"hi\"' b=\"it&apos;s\"/>",
     "<r a='say &quot;hi&quot;' b=\"it&apos;s\" />\n"},
    {"AttributeWhiteSpaceKept", "<r a=\" x\ty \n\"/>", "<r a=\" x&#x09;y &#x0A;\" />\n"},
    {"LiteralReferenceStaysLiteral", "<r a=\"&amp;#x41;\">&amp;#x42;</r>",
     "<r a=\"&amp;#x41;\">&amp;#x42;</r>\n"},
    {"SpacesWrittenAsReferencesStay", "<r><t>&#x20;a&#32;&#32;b </t></r>",
     "<r>\n    <t>&#x20;a &#x20;b</t>\n</r>\n"},
    {"TextOfReferencedWhiteSpaceOnlyIsDropped", "<r><t>&#x20;&#x0A;</t></r>",
     "<r>\n    <t />\n</r>\n"},
    {"BytesThatAreNotUtf8Kept", "<?xml version=\"1.0\"?><r a=\"caf\xE9\">\xD5</r>",
     "<?xml version=\"1.0\" ?>\n<r a=\"caf\xE9\">\xD5</r>\n"},
    {"ReferencesInADocumentWithoutDeclarationAreUtf8", "<r a=\"&#xE9;\"/>",
     "<r a=\"\xC3\xA9\" />\n"},
    {"ReferencesInASingleByteDocument",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"&#xE9;\xE9\"/>",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<r a=\"\xE9\xE9\" />\n"},
    {"InstructionsAndDocumentType",
     "<!DOCTYPE r SYSTEM \"r.dtd\"><?editor  keep this ?><r><?pi?></r>",
     "<!DOCTYPE r SYSTEM \"r.dtd\">\n<?editor keep this ?>\n<r>\n    <?pi?>\n</r>\n"},
    {"NothingButAComment", "<!-- nothing -->", "<!-- nothing -->\n"},
    {"TextAroundTheRootIsNotKept", "<r/>\ntrailing words", "<r />\n"},
};

// Lets gtest show a case by its name rather than dumping its bytes, several of which are not
// UTF-8.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class XmlLayout : public ::testing::TestWithParam<LayoutCase> {};

// Checks two things: the first parse prints exactly the expected layout, and that printed text
// parses again into the very same print, so one round makes the layout settle. For
// WindowsLineEnds, the attribute's "1\r\n2\r3" prints as "1&#x0A;2&#x0A;3", which reads back as
// two newlines and prints as those same references.
TEST_P(XmlLayout, PrintsTheFilesLayoutAndReadsItBackTheSame) {
  XmlDocument document;
  ASSERT_TRUE(document.Parse(GetParam().file));
  const std::string printed = document.Print();
  EXPECT_EQ(printed, GetParam().printed);

  // A fresh document, so nothing kept from the first parse can help the second one.
  XmlDocument again;
  ASSERT_TRUE(again.Parse(printed));
  EXPECT_EQ(again.Print(), printed);
}

// The lambda makes each case's name part of its test name, so a failure names the file layout that
// broke.
INSTANTIATE_TEST_SUITE_P(Files, XmlLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One input that Parse must reject.
struct RefusedCase {
  const char* name;
  // A std::string, not a char pointer, so that the NulByte case, built with the s suffix, keeps
  // its bytes after the embedded \0.
  std::string file;
};

// Not well-formed, or holding what could not be written back as read.
const RefusedCase kRefusedCases[] = {
    // The file ends inside a UTF-8 sequence: the old reader read past its buffer on these.
    {"EndsInsideUtf8InAttribute", "<?xml version=\"1.0\"?><r a=\"x\xD5"},
    {"EndsInsideUtf8InText", "<?xml version=\"1.0\"?><r>text\xF4"},
    {"EndsInsideUtf8InName", "<r\xF4"},
    // Only the old reader's leniency took these; the unquoted value was written back in quotes
    // and then refused, losing the list.
    {"UnquotedAttributeWithNonAsciiByte",
     "<r><Scenes><Scene path=sky\xE9 enabled=\"1\"/></Scenes></r>"},
    {"UnquotedAttribute", "<r a=1/>"},
    {"AttributeTwice", "<r a=\"1\" a=\"2\"/>"},
    {"NulByte", "<r a=\"1\"/>\0<x>"s},
    {"BareAmpersand", "<r a=\"salt & pepper\"/>"},
    {"UndeclaredEntity", "<r>&nbsp;</r>"},
    {"ReferenceToNul", "<r a=\"&#0;\"/>"},
    {"ReferenceToSurrogate", "<r>&#xDC00;</r>"},
    {"ReferenceBeyondUnicode", "<r a=\"&#x110000;\"/>"},
    {"ReferenceTooLargeForSingleByteDocument",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"&#x20AC;\"/>"},
    {"UnterminatedComment", "<r/><!-- never ends"},
    {"MismatchedEndTag", "<r><a></b></r>"},
    {"UnclosedRoot", "<r><a/>"},
    {"TextOnly", "just words"},
    {"Empty", ""},
    {"Blank", " \n\t "},
    {"SpaceAfterLessThan", "< r/>"},
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class XmlRefused : public ::testing::TestWithParam<RefusedCase> {};

// Parsing a good document first shows that a refused Parse also drops what was loaded before: no
// element is left, and Print gives the empty string instead of the earlier file.
TEST_P(XmlRefused, LeavesAnEmptyDocument) {
  XmlDocument document;
  ASSERT_TRUE(document.Parse("<?xml version=\"1.0\" ?><earlier/>"));
  EXPECT_FALSE(document.Parse(GetParam().file));
  EXPECT_FALSE(document.FirstElement());
  EXPECT_EQ(document.Print(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, XmlRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// FirstChildElement and NextSiblingElement pass over instructions, comments and text: the first
// child element is Note, not the instruction before it, and Other follows Scene although "text"
// lies between them.
TEST(XmlDocument, FindsElementsByNameAndSetsAttributes) {
  XmlDocument document;
  ASSERT_TRUE(
      document.Parse("<?xml version=\"1.0\"?><!--c--><root><?Scene x?><Note/>"
                     "<Scene path=\"a\"/>text<Other enabled=\"7\" path=\"b\"/></root>"));
  XmlElement root = document.FirstElement();
  ASSERT_TRUE(root);
  EXPECT_EQ(root.Name(), "root");
  EXPECT_EQ(root.FirstChildElement().Name(), "Note");
  XmlElement scene = root.FirstChildElement("Scene");  // the instruction named Scene is no element
  ASSERT_TRUE(scene);
  EXPECT_STREQ(scene.Attribute("path"), "a");
  // Attribute names match case by case, so "Path" finds nothing next to "path".
  EXPECT_EQ(scene.Attribute("Path"), nullptr);
  XmlElement other = scene.NextSiblingElement();
  ASSERT_TRUE(other);
  EXPECT_EQ(other.Name(), "Other");
  EXPECT_FALSE(other.NextSiblingElement());
  EXPECT_FALSE(root.FirstChildElement("Missing"));

  // Setting a name the element lacks adds it after the others (Scene gets enabled after path);
  // setting one it has replaces it where it stands (Other's enabled stays first).
  scene.SetAttribute("enabled", 0);
  other.SetAttribute("enabled", -12);
  EXPECT_EQ(document.Print(),
            "<?xml version=\"1.0\" ?>\n<!--c-->\n<root>\n    <?Scene x?>\n    <Note />\n"
            "    <Scene path=\"a\" enabled=\"0\" />text\n"
            "    <Other enabled=\"-12\" path=\"b\" />\n</root>\n");
}

// A document built from nothing prints like a read one; the int extremes print in full.
TEST(XmlDocument, BuildsANewDocument) {
  XmlDocument document;
  document.AppendDeclaration("1.0");
  XmlElement root = document.AppendElement("OPTIONS");
  root.AppendElement("RunCount").SetAttribute("v", 2147483647);
  XmlElement date = root.AppendElement("Date");
  date.SetAttribute("Day", 21);
  // Written as -2147483647 - 1 because 2147483648 alone does not fit in an int, so negating that
  // literal would not give an int.
  date.SetAttribute("Month", -2147483647 - 1);
  EXPECT_EQ(document.Print(),
            "<?xml version=\"1.0\" ?>\n<OPTIONS>\n    <RunCount v=\"2147483647\" />\n"
            "    <Date Day=\"21\" Month=\"-2147483648\" />\n</OPTIONS>\n");
}

// Opens levels elements and then closes them all: Nested(2) is "<e><e></e></e>".
std::string Nested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "<e>";
  for (int i = 0; i < levels; ++i) text += "</e>";
  return text;
}

// The root has no indent and each level below it adds four spaces, so the innermost of 256 levels
// is indented by 255 * 4 = 1020 spaces; one level more is refused.
TEST(XmlDocument, NestingUpTo256LevelsIsKept) {
  XmlDocument document;
  ASSERT_TRUE(document.Parse(Nested(256)));
  const std::string printed = document.Print();
  EXPECT_NE(printed.find("\n" + std::string(std::size_t{255} * 4, ' ') + "<e />\n"),
            std::string::npos);
  EXPECT_FALSE(document.Parse(Nested(257)));
  // Far deeper nesting is refused without exhausting the stack on the way.
  EXPECT_FALSE(document.Parse(Nested(1'000'000)));
}

// Load takes only a regular file it can open: a missing file, a folder, a named pipe and a file
// without read rights all fail.
TEST(XmlDocument, LoadsOnlyRegularFilesItCanRead) {
  testing::TempFolder folder;
  XmlDocument document;
  const std::string file = folder.PathOf("file.xml");
  testing::WriteText(file, "<r a=\"1\"/>");
  ASSERT_TRUE(document.Load(file));
  EXPECT_STREQ(document.FirstElement().Attribute("a"), "1");

  // The failed load also empties the document, dropping the element of the load before it.
  EXPECT_FALSE(document.Load(folder.PathOf("missing.xml")));
  EXPECT_FALSE(document.FirstElement());
  EXPECT_FALSE(document.Load(folder.DataDir()));

  // A pipe in place of the file must not wait for a writer that never comes.
  const std::string pipe = folder.PathOf("pipe.xml");
  // The load runs on a thread of its own, so that a load stuck on the pipe shows up as a
  // five-second timeout and not as a suite that never ends.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto loaded = std::async(std::launch::async, [&pipe] { return XmlDocument().Load(pipe); });
  ASSERT_EQ(loaded.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_FALSE(loaded.get());

  // Mode 0 takes every right from the file. mkdtemp makes its folder with mode 0700, so the root
  // folder and the data folder are opened to 0755 to let the unprivileged run reach the file at
  // all.
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  ASSERT_EQ(::chmod(folder.Root().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(folder.DataDir().c_str(), 0755), 0);
  // An empty optional means the load could not be run without root. Since root may read a file
  // whatever its mode, the check would prove nothing, so the test is skipped.
  const std::optional<bool> unreadableLoaded =
      testing::RunWithoutRoot([&file] { return XmlDocument().Load(file); });
  if (!unreadableLoaded) GTEST_SKIP() << "could not give up root to make a file unreadable";
  EXPECT_FALSE(*unreadableLoaded);
}

}  // namespace
}  // namespace aerolume::settings
