// How values are spelt inside the settings files: references to characters, and the white space
// rule of text. Reading and printing use the same rules, so a value printed reads back unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace aerolume::settings {

// What a numeric character reference stands for. Documents in UTF-8 (the default, also with an
// empty or "UTF-8" encoding) store it as UTF-8; documents that declare another encoding store
// references below 256 as that one byte, as the files have always been read.
enum class XmlEncoding { Utf8, SingleByte };

// The value of an attribute as it stands between its quotes: "&amp;", "&lt;", "&gt;", "&quot;",
// "&apos;", "&#N;" and "&#xH;" replaced by their character, every other byte kept as it is, white
// space included. None when an "&" starts anything else, or a reference names a character that a
// value cannot hold (0, a surrogate, beyond U+10FFFF, beyond 255 in a single-byte document).
std::optional<std::string> DecodeAttributeValue(std::string_view raw, XmlEncoding encoding);

// The value of a text between tags: as DecodeAttributeValue, but white space in the file is
// condensed: dropped at both ends, one space for each run inside. White space written as a
// reference counts as a character and stays.
std::optional<std::string> DecodeText(std::string_view raw, XmlEncoding encoding);

// True when text holds nothing but white space; such a text is not kept.
bool IsBlank(std::string_view text);

// value spelt for printing between quotes: "&", "<", ">", both quotes and every byte below 32 as
// references, everything else as it is.
std::string EscapeAttributeValue(std::string_view value);

// value spelt for printing as a text, so that DecodeText gives it back: as EscapeAttributeValue,
// and a space that condensing would lose (first, last, or after another space) as "&#x20;".
std::string EscapeText(std::string_view value);

}  // namespace aerolume::settings
