// Reading a document with pugixml. The parser is asked for the raw text of values, which
// xml_text.cpp then decodes by the rules the files have always been read with.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <optional>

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

// The whole content of a regular file; none when it cannot be read. Opened without blocking, so
// that a pipe in place of the file is refused instead of waiting for a writer.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> content;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    content.emplace();
    char buffer[16384];
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) content->append(buffer, count);
    if (count < 0) content.reset();
  }
  ::close(fd);
  return content;
}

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

// Drops a UTF-8 byte order mark from the front of content; true when there was one.
bool RemoveByteOrderMark(std::string_view& content) {
  if (content.substr(0, kByteOrderMark.size()) != kByteOrderMark) return false;
  content.remove_prefix(kByteOrderMark.size());
  return true;
}

// Parses text into parsed; false when it is not well-formed. A document with comments or a
// declaration but no element is read, and simply holds no element.
bool ParseTree(const std::string& text, pugi::xml_document& parsed) {
  const pugi::xml_parse_result result =
      parsed.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  return result.status == pugi::status_ok ||
         (result.status == pugi::status_no_document_element && parsed.first_child());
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

// Copies a parsed tree into a document's nodes, walking it without recursion.
class XmlDocument::Reader {
 public:
  Reader(XmlDocument& document, XmlEncoding encoding) : document_(document), encoding_(encoding) {}

  // False when a node is refused: attributes given twice or that cannot be decoded, text that
  // cannot be decoded, or elements nested too deep.
  bool CopyTree(const pugi::xml_document& parsed) {
    for (pugi::xml_node from = parsed.first_child(); from; from = Next(from)) {
      if (!CopyNode(from)) return false;
    }
    return true;
  }

 private:
  // Copies one node under parent_, leaving in added_ the node made, if any.
  bool CopyNode(pugi::xml_node from) {
    added_.reset();
    switch (from.type()) {
      case pugi::node_element:
      case pugi::node_declaration: return CopyElementOrDeclaration(from);
      case pugi::node_pcdata: return CopyText(from);
      case pugi::node_cdata: added_ = Append(Kind::CData, {}, from.value()); break;
      case pugi::node_comment: added_ = Append(Kind::Comment, {}, from.value()); break;
      case pugi::node_pi: added_ = Append(Kind::Instruction, from.name(), from.value()); break;
      case pugi::node_doctype: added_ = Append(Kind::DocType, {}, from.value()); break;
      case pugi::node_null:
      case pugi::node_document: break;
    }
    return true;
  }

  bool CopyElementOrDeclaration(pugi::xml_node from) {
    auto attributes = DecodedAttributes(from, encoding_);
    // depth_ counts the elements around this node; the root element is at depth 0.
    if (!attributes || depth_ >= kMaxDepth) return false;
    if (from.type() == pugi::node_element) {
      added_ = Append(Kind::Element, from.name());
      document_.nodes_[*added_].attributes = std::move(*attributes);
      return true;
    }
    added_ = Append(Kind::Declaration);
    // The declaration keeps its three parts, in the order they are printed.
    for (const char* part : {"version", "encoding", "standalone"}) {
      for (auto& [name, value] : *attributes) {
        if (name == part) document_.nodes_[*added_].attributes.emplace_back(name, std::move(value));
      }
    }
    return true;
  }

  bool CopyText(pugi::xml_node from) {
    const std::optional<std::string> value = DecodeText(from.value(), encoding_);
    if (!value) return false;
    if (!IsBlank(*value)) added_ = Append(Kind::Text, {}, *value);
    return true;
  }

  std::size_t Append(Kind kind, std::string name = {}, std::string value = {}) {
    return document_.Append(parent_, kind, std::move(name), std::move(value));
  }

  // The node after from in document order: down into an element's children, else on to the next
  // node, climbing out where none is left. Null at the end.
  pugi::xml_node Next(pugi::xml_node from) {
    if (from.type() == pugi::node_element && from.first_child()) {
      ++depth_;
      parent_ = *added_;
      return from.first_child();
    }
    while (from && !from.next_sibling()) {
      from = from.parent();
      if (from.type() == pugi::node_document) from = pugi::xml_node();
      if (from) {
        parent_ = document_.nodes_[parent_].parent;
        --depth_;
      }
    }
    return from ? from.next_sibling() : pugi::xml_node();
  }

  XmlDocument& document_;
  const XmlEncoding encoding_;
  std::size_t parent_ = 0;
  int depth_ = 0;
  std::optional<std::size_t> added_;
};

bool XmlDocument::Parse(std::string_view content) {
  Clear();
  // A NUL byte is never part of XML; the parser would take it for the end of the file.
  if (content.find('\0') != std::string_view::npos) return false;
  byteOrderMark_ = RemoveByteOrderMark(content);
  pugi::xml_document parsed;
  if (!ParseTree(WithLineFeeds(content), parsed) ||
      !Reader(*this, EncodingOf(parsed, byteOrderMark_)).CopyTree(parsed)) {
    Clear();
    return false;
  }
  return true;
}

}  // namespace aerolume::settings
