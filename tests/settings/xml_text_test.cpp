// How values are decoded from the files and spelt back into them.
#include "settings/xml_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace aerolume::settings {
namespace {

constexpr auto kUtf8 = XmlEncoding::Utf8;
constexpr auto kSingleByte = XmlEncoding::SingleByte;

struct DecodeCase {
  const char* raw;
  XmlEncoding encoding;
  std::optional<std::string> attribute;  // none: refused
  std::optional<std::string> text;
};

TEST(XmlText, DecodesReferencesAndCondensesTextOnly) {
  const DecodeCase cases[] = {
      {"plain", kUtf8, "plain", "plain"},
      {"&amp;&lt;&gt;&quot;&apos;", kUtf8, "&<>\"'", "&<>\"'"},
      {"&#65;&#x42;&#x00043;&#x6a;", kUtf8, "ABCj", "ABCj"},
      {"caf&#xE9;", kUtf8, "caf\xC3\xA9", "caf\xC3\xA9"},
      {"caf&#233;", kSingleByte, "caf\xE9", "caf\xE9"},
      {"&#x20AC;", kUtf8, "\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"&#x10FFFF;", kUtf8, "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      // Bytes that are not UTF-8 are kept as they are, as the files have always been read.
      {"caf\xE9 \xD5", kUtf8, "caf\xE9 \xD5", "caf\xE9 \xD5"},
      {"  a \n\t b  ", kUtf8, "  a \n\t b  ", "a b"},
      {"\r\n x", kUtf8, "\r\n x", "x"},
      {"&#x20;a&#x20;&#x20;b&#x20;", kUtf8, " a  b ", " a  b "},
      {"a &#x0A; b", kUtf8, "a \n b", "a \n b"},
      {"", kUtf8, "", ""},
      // Refused: no reference, or a character that a value cannot hold.
      {"a & b", kUtf8, std::nullopt, std::nullopt},
      {"&nbsp;", kUtf8, std::nullopt, std::nullopt},
      {"&amp", kUtf8, std::nullopt, std::nullopt},
      {"&#65", kUtf8, std::nullopt, std::nullopt},
      {"&#;", kUtf8, std::nullopt, std::nullopt},
      {"&#x;", kUtf8, std::nullopt, std::nullopt},
      {"&#X41;", kUtf8, std::nullopt, std::nullopt},
      {"&#x4G;", kUtf8, std::nullopt, std::nullopt},
      {"&#0;", kUtf8, std::nullopt, std::nullopt},
      {"&#x0;", kSingleByte, std::nullopt, std::nullopt},
      {"&#xD800;", kUtf8, std::nullopt, std::nullopt},
      {"&#x110000;", kUtf8, std::nullopt, std::nullopt},
      {"&#99999999999999999999999;", kUtf8, std::nullopt, std::nullopt},
      {"&#x100;", kSingleByte, std::nullopt, std::nullopt},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(DecodeAttributeValue(c.raw, c.encoding), c.attribute);
    EXPECT_EQ(DecodeText(c.raw, c.encoding), c.text);
  }
}

TEST(XmlText, BlankIsWhiteSpaceOnly) {
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank(" \t\n\r\v\f"));
  EXPECT_FALSE(IsBlank(" x "));
  EXPECT_FALSE(IsBlank("\xC2\xA0"));  // a no-break space is a character
}

TEST(XmlText, EscapesWhatWouldNotReadBack) {
  EXPECT_EQ(EscapeAttributeValue("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&apos;f");
  // A literal reference must not become the character when read again.
  EXPECT_EQ(EscapeAttributeValue("&#x41;"), "&amp;#x41;");
  EXPECT_EQ(EscapeAttributeValue("\t\n\r\x01 \x7F\xC3\xA9"),
            "&#x09;&#x0A;&#x0D;&#x01; \x7F\xC3\xA9");
  EXPECT_EQ(EscapeText("one space kept"), "one space kept");
  EXPECT_EQ(EscapeText(" lead, two  inside, trail "), "&#x20;lead, two &#x20;inside, trail&#x20;");
  EXPECT_EQ(EscapeText(" "), "&#x20;");
}

// Whatever a value holds, printing it and reading it back gives it again.
TEST(XmlText, PrintedValuesReadBackUnchanged) {
  const std::string values[] = {
      "",     " ",           "  ",        "a  b",    " a ",      "&#x41;",      "<>&",
      "\"'",  "line\nbreak", "tab\there", "\r",      "\x01\x1F", "caf\xC3\xA9", "caf\xE9",
      "\xD5", "x \n y",      "a \t b",    "   lead",
  };
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    for (XmlEncoding encoding : {kUtf8, kSingleByte}) {
      EXPECT_EQ(DecodeAttributeValue(EscapeAttributeValue(value), encoding), value);
      EXPECT_EQ(DecodeText(EscapeText(value), encoding), value);
    }
  }
}

}  // namespace
}  // namespace aerolume::settings
