// The XML of the settings files and of the skies' descriptions: a small document that reads with a
// maintained parser and prints itself in the layout the files have always had.
//
// Reading keeps what the files have always kept: the declaration, elements with their attributes
// in order, texts (white space condensed), CDATA sections, comments, processing instructions and a
// document type line. A document that is not well-formed is refused, and so is one holding what
// could not be written back as it was read: a NUL byte, an attribute given twice, an "&" that is
// no reference, a reference to a character a value cannot hold, elements nested more than 256
// deep. So whatever loads, prints, and what is printed loads back the same.
//
// Printing: one node a line, four spaces of indentation per level, an element without children
// closed with " />", an element whose only child is a text on one line, a byte-order mark and the
// declaration kept, LF line ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace aerolume::settings {

class XmlDocument;

// One element of an XmlDocument, or none (false). Valid as long as its document lives.
class XmlElement {
 public:
  XmlElement() = default;
  explicit operator bool() const { return document_ != nullptr; }

  const std::string& Name() const;
  // The first child element of that name (names are case-sensitive); with no name, the first
  // child element whatever its name.
  XmlElement FirstChildElement(std::string_view name = {}) const;
  // The next element under the same parent, whatever its name.
  XmlElement NextSiblingElement() const;
  // The attribute's value, or null when the element has no attribute of that name.
  const char* Attribute(std::string_view name) const;
  // Sets the attribute to value in decimal: in its place when present, else after the others.
  void SetAttribute(std::string_view name, std::int32_t value);
  // Adds an element without attributes or children after the other children.
  XmlElement AppendElement(std::string_view name);

 private:
  friend class XmlDocument;
  XmlElement(XmlDocument* document, std::size_t node) : document_(document), node_(node) {}

  XmlDocument* document_ = nullptr;
  std::size_t node_ = 0;
};

class XmlDocument {
 public:
  XmlDocument();

  // Reads the file at path. False, leaving the document empty, when it is missing, not a regular
  // file, unreadable, empty, not well-formed, or refused (see above).
  bool Load(const std::string& path);
  // The same for a file's content in memory.
  bool Parse(std::string_view content);

  // Adds the declaration <?xml version="..." ?>; empty parts are left out.
  void AppendDeclaration(std::string_view version, std::string_view encoding = {},
                         std::string_view standalone = {});
  // Adds an element at the top, after everything else.
  XmlElement AppendElement(std::string_view name);
  // The first element at the top, whatever its name; none when the document has no element.
  XmlElement FirstElement();

  // The whole document as the file is written.
  std::string Print() const;

 private:
  friend class XmlElement;

  enum class Kind { Document, Declaration, Element, Text, CData, Comment, Instruction, DocType };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Nodes refer to each other by index, so that no part of the document is ever walked by
  // recursion: a deeply nested file cannot exhaust the stack.
  struct Node {
    Kind kind = Kind::Document;
    std::string name;   // element name, processing instruction target
    std::string value;  // text, CDATA, comment, instruction data, document type line
    std::vector<std::pair<std::string, std::string>> attributes;  // also the declaration's parts
    std::size_t parent = kNone;
    std::size_t firstChild = kNone;
    std::size_t lastChild = kNone;
    std::size_t next = kNone;
  };

  class Reader;  // copies a parsed tree in (xml_reading.cpp)

  void Clear();
  std::size_t Append(std::size_t parent, Kind kind, std::string name = {}, std::string value = {});
  std::size_t NextElement(std::size_t node, std::string_view name) const;
  bool IsText(std::size_t node) const;
  // Prints a node; for an element whose children go on lines of their own, only its start tag,
  // and answers true so that the caller prints the children and then the end tag.
  bool PrintNode(std::size_t node, int depth, std::string& out) const;

  std::vector<Node> nodes_;  // nodes_[0] is the document itself
  bool byteOrderMark_ = false;
};

}  // namespace aerolume::settings
