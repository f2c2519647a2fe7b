/*
 * Decodes values read from the settings files and escapes values printed to them.
 * DecodeAttributeValue and DecodeText walk the raw bytes, copying them and handing each "&" to
 * DecodeReference, which turns a named or numeric reference into bytes through AppendCharacter.
 * DecodeText also condenses white space. EscapeAttributeValue and EscapeText go the other way
 * through AppendEscaped, spelling out what decoding would otherwise alter, so a printed value
 * decodes to the same bytes.
 */
#include "settings/xml_text.h"

#include <cstdint>
#include <cstdio>

namespace aerolume::settings {
namespace {

// The white space of the files: the C locale's, line ends included.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct NamedEntity {
  std::string_view spelling;
  char character;
};

constexpr NamedEntity kNamedEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

// Refuses 0, surrogates and codes beyond U+10FFFF in either encoding. A single-byte document takes
// codes up to 0xFF as one byte; otherwise the code is written as one to four bytes of UTF-8. For
// example, 0xE9 gives 0xC3 0xA9, since 0xC0|(0xE9>>6) is 0xC3 and 0x80|(0xE9&0x3F) is 0xA9.
bool AppendCharacter(std::uint32_t code, XmlEncoding encoding, std::string& out) {
  if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
  if (encoding == XmlEncoding::SingleByte) {
    if (code > 0xFF) return false;
    out += static_cast<char>(code);
    return true;
  }
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return true;
}

// Gives -1 for a byte that is no digit in base; in base 16, upper- and lower-case letters both
// count.
int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes the reference that starts at raw[pos] (an "&") into out and moves pos past it.
bool DecodeReference(std::string_view raw, std::size_t& pos, XmlEncoding encoding,
                     std::string& out) {
  const std::string_view rest = raw.substr(pos);
  for (const NamedEntity& entity : kNamedEntities) {
    if (rest.substr(0, entity.spelling.size()) == entity.spelling) {
      out += entity.character;
      pos += entity.spelling.size();
      return true;
    }
  }
  if (rest.size() < 2 || rest[1] != '#') return false;
  // Only a lower-case "x" marks a hexadecimal reference; "&#X41;" finds no decimal digit after "#"
  // and is refused.
  const int base = rest.size() > 2 && rest[2] == 'x' ? 16 : 10;
  std::size_t i = base == 16 ? 3 : 2;
  const std::size_t digitsStart = i;
  std::uint32_t code = 0;
  for (; i < rest.size() && DigitValue(rest[i], base) >= 0; ++i) {
    // Anything this large is refused anyway; stop before the number can overflow.
    if (code > 0x10FFFF) return false;
    code = code * base + DigitValue(rest[i], base);
  }
  // Needs at least one digit, and a ";" right after the last one. "&#65;" ends with i at 4, so pos
  // moves five bytes past the "&".
  if (i == digitsStart || i == rest.size() || rest[i] != ';') return false;
  if (!AppendCharacter(code, encoding, out)) return false;
  pos += i + 1;
  return true;
}

void AppendEscaped(char c, std::string& out) {
  switch (c) {
    case '&': out += "&amp;"; return;
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    case '"': out += "&quot;"; return;
    case '\'': out += "&apos;"; return;
    default: break;
  }
  // Bytes below 32, tabs and line ends included, print as two-digit hexadecimal references, so a
  // tab becomes "&#x09;" and survives the condensing of texts.
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 32) {
    char reference[8];
    std::snprintf(reference, sizeof reference, "&#x%02X;", byte);
    out += reference;
  } else {
    out += c;
  }
}

}  // namespace

std::optional<std::string> DecodeAttributeValue(std::string_view raw, XmlEncoding encoding) {
  std::string value;
  value.reserve(raw.size());
  for (std::size_t pos = 0; pos < raw.size();) {
    if (raw[pos] != '&') {
      value += raw[pos++];
    } else if (!DecodeReference(raw, pos, encoding, value)) {
      return std::nullopt;
    }
  }
  return value;
}

std::optional<std::string> DecodeText(std::string_view raw, XmlEncoding encoding) {
  std::string value;
  value.reserve(raw.size());
  std::size_t pos = 0;
  while (pos < raw.size() && IsWhiteSpace(raw[pos])) ++pos;
  // spaceDue holds back a run of white space until a non-blank byte follows, so a trailing run
  // adds nothing and " a \n b " becomes "a b".
  bool spaceDue = false;
  while (pos < raw.size()) {
    if (IsWhiteSpace(raw[pos])) {
      spaceDue = true;
      ++pos;
      continue;
    }
    if (spaceDue) value += ' ';
    spaceDue = false;
    if (raw[pos] != '&') {
      value += raw[pos++];
    } else if (!DecodeReference(raw, pos, encoding, value)) {
      return std::nullopt;
    }
  }
  return value;
}

bool IsBlank(std::string_view text) {
  for (char c : text) {
    if (!IsWhiteSpace(c)) return false;
  }
  return true;
}

std::string EscapeAttributeValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) AppendEscaped(c, out);
  return out;
}

std::string EscapeText(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A space is left bare only where condensing keeps it: not first, not last, and after a byte
    // that is not a space. So "a  b" prints as "a &#x20;b", where the second space is escaped
    // because it follows the first.
    const bool keptByCondensing = i > 0 && i + 1 < value.size() && value[i - 1] != ' ';
    if (value[i] == ' ' && !keptByCondensing) {
      out += "&#x20;";
    } else {
      AppendEscaped(value[i], out);
    }
  }
  return out;
}

}  // namespace aerolume::settings
