// Reading a document with pugixml. The parser is asked for the raw text of values, which
// xml_text.cpp then decodes by the rules the files have always been read with.
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <optional>

#include "settings/file_access.h"
#include "settings/xml_document.h"
#include "settings/xml_text.h"

namespace aerolume::settings {
namespace {

// Everything kept, nothing decoded or normalised by the parser itself.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_comments |
                                   pugi::parse_declaration | pugi::parse_doctype | pugi::parse_pi;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Deeper nesting is refused: the printed file grows with the square of the depth, so a small file
// nested many thousand levels deep would print into gigabytes. The files have three levels.
constexpr int kMaxDepth = 256;  // levels of elements, the root's included

// Line ends as LF: a CR LF pair and a lone CR each become one LF, everywhere in the file.
std::string WithLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// What references stand for: set by the declaration before the first element, UTF-8 without one.
XmlEncoding EncodingOf(const pugi::xml_document& parsed, bool byteOrderMark) {
  if (byteOrderMark) return XmlEncoding::Utf8;
  for (pugi::xml_node node = parsed.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_element) break;
    if (node.type() != pugi::node_declaration) continue;
    const std::string_view encoding = node.attribute("encoding").value();
    const bool utf8 = encoding.empty() || EqualsIgnoringCase(encoding, "UTF-8") ||
                      EqualsIgnoringCase(encoding, "UTF8");
    return utf8 ? XmlEncoding::Utf8 : XmlEncoding::SingleByte;
  }
  return XmlEncoding::Utf8;
}

// The attributes of a parsed node, decoded; none when one is given twice or cannot be decoded.
std::optional<std::vector<std::pair<std::string, std::string>>> DecodedAttributes(
    pugi::xml_node node, XmlEncoding encoding) {
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<std::string_view> names;
  for (pugi::xml_attribute attribute : node.attributes()) {
    auto value = DecodeAttributeValue(attribute.value(), encoding);
    if (!value) return std::nullopt;
    attributes.emplace_back(attribute.name(), std::move(*value));
    names.emplace_back(attribute.name());
  }
  std::sort(names.begin(), names.end());
  if (std::adjacent_find(names.begin(), names.end()) != names.end()) return std::nullopt;
  return attributes;
}

}  // namespace

bool XmlDocument::Load(const std::string& path) {
  const std::optional<std::string> content = ReadWholeFile(path);
  if (!content) {
    Clear();
    return false;
  }
  return Parse(*content);
}

bool XmlDocument::Parse(std::string_view content) {
  Clear();
  // A NUL byte is never part of XML; the parser would take it for the end of the file.
  if (content.find('\0') != std::string_view::npos) return false;
  if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    byteOrderMark_ = true;
    content.remove_prefix(kByteOrderMark.size());
  }
  const std::string text = WithLineFeeds(content);

  pugi::xml_document parsed;
  const pugi::xml_parse_result result =
      parsed.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  // A document with comments or a declaration but no element is read, and simply holds no element.
  const bool read = result.status == pugi::status_ok ||
                    (result.status == pugi::status_no_document_element && parsed.first_child());
  if (!read) {
    Clear();
    return false;
  }
  const XmlEncoding encoding = EncodingOf(parsed, byteOrderMark_);

  // Copies the parsed tree node by node, walking it without recursion.
  pugi::xml_node from = parsed.first_child();
  std::size_t parent = 0;
  int depth = 0;
  while (from) {
    std::optional<std::size_t> added;
    switch (from.type()) {
      case pugi::node_element:
      case pugi::node_declaration: {
        auto attributes = DecodedAttributes(from, encoding);
        // depth counts the elements around this node; the root element is at depth 0.
        if (!attributes || depth >= kMaxDepth) {
          Clear();
          return false;
        }
        if (from.type() == pugi::node_element) {
          added = Append(parent, Kind::Element, from.name());
          nodes_[*added].attributes = std::move(*attributes);
        } else {
          added = Append(parent, Kind::Declaration);
          // The declaration keeps its three parts, in the order they are printed.
          for (const char* part : {"version", "encoding", "standalone"}) {
            for (auto& [name, value] : *attributes) {
              if (name == part) nodes_[*added].attributes.emplace_back(name, std::move(value));
            }
          }
        }
        break;
      }
      case pugi::node_pcdata: {
        const std::optional<std::string> value = DecodeText(from.value(), encoding);
        if (!value) {
          Clear();
          return false;
        }
        if (!IsBlank(*value)) added = Append(parent, Kind::Text, {}, *value);
        break;
      }
      case pugi::node_cdata: added = Append(parent, Kind::CData, {}, from.value()); break;
      case pugi::node_comment: added = Append(parent, Kind::Comment, {}, from.value()); break;
      case pugi::node_pi:
        added = Append(parent, Kind::Instruction, from.name(), from.value());
        break;
      case pugi::node_doctype: added = Append(parent, Kind::DocType, {}, from.value()); break;
      case pugi::node_null:
      case pugi::node_document: break;
    }
    // Down into an element's children, else on to the next node, climbing out where none is left.
    if (from.type() == pugi::node_element && from.first_child()) {
      ++depth;
      parent = *added;
      from = from.first_child();
      continue;
    }
    while (from && !from.next_sibling()) {
      from = from.parent();
      if (from.type() == pugi::node_document) from = pugi::xml_node();
      if (from) {
        parent = nodes_[parent].parent;
        --depth;
      }
    }
    if (from) from = from.next_sibling();
  }
  return true;
}

}  // namespace aerolume::settings
