/*
 * Keeps an XML tree as one vector of nodes linked by index, with node 0 standing for the document
 * itself, and prints it back as indented text. XmlElement is a handle, a document pointer plus a
 * node index, and all its lookups and edits go through that vector. Each node records its parent,
 * first and last child, and next sibling, so appending takes constant time and children keep their
 * insertion order. Print walks the tree depth first without recursion, and PrintNode decides
 * whether an element's children stay inline or go on their own lines.
 */
#include "settings/xml_document.h"

#include "settings/xml_text.h"

namespace aerolume::settings {

// The element handle --------------------------------------------------------------------------

const std::string& XmlElement::Name() const { return document_->nodes_[node_].name; }

// Scans the children for an element of this name, skipping other node kinds; an empty name accepts
// any element, and a null handle means none matched.
XmlElement XmlElement::FirstChildElement(std::string_view name) const {
  const std::size_t child = document_->NextElement(document_->nodes_[node_].firstChild, name);
  return child == XmlDocument::kNone ? XmlElement() : XmlElement(document_, child);
}

// The empty name makes this return the next element whatever it is called.
XmlElement XmlElement::NextSiblingElement() const {
  const std::size_t sibling = document_->NextElement(document_->nodes_[node_].next, {});
  return sibling == XmlDocument::kNone ? XmlElement() : XmlElement(document_, sibling);
}

const char* XmlElement::Attribute(std::string_view name) const {
  for (const auto& [key, value] : document_->nodes_[node_].attributes) {
    // The first attribute of this name wins. The pointer is into the stored string, so it holds
    // only until this element's attributes grow or the document is cleared.
    if (key == name) return value.c_str();
  }
  return nullptr;
}

void XmlElement::SetAttribute(std::string_view name, std::int32_t value) {
  auto& attributes = document_->nodes_[node_].attributes;
  // Replaces the first attribute of this name, or else adds one at the end, which keeps print
  // order. The value is stored in decimal, so -5 becomes "-5".
  for (auto& [key, text] : attributes) {
    if (key == name) {
      text = std::to_string(value);
      return;
    }
  }
  attributes.emplace_back(std::string(name), std::to_string(value));
}

XmlElement XmlElement::AppendElement(std::string_view name) {
  return XmlElement(document_,
                    document_->Append(node_, XmlDocument::Kind::Element, std::string(name)));
}

// The document ------------------------------------------------------------------------------

XmlDocument::XmlDocument() { Clear(); }

void XmlDocument::Clear() {
  nodes_.assign(1, Node{});
  byteOrderMark_ = false;
}

std::size_t XmlDocument::Append(std::size_t parent, Kind kind, std::string name,
                                std::string value) {
  const std::size_t node = nodes_.size();
  Node added;
  added.kind = kind;
  added.name = std::move(name);
  added.value = std::move(value);
  added.parent = parent;
  nodes_.push_back(std::move(added));
  if (nodes_[parent].lastChild == kNone) {
    nodes_[parent].firstChild = node;
  } else {
    nodes_[nodes_[parent].lastChild].next = node;
  }
  nodes_[parent].lastChild = node;
  return node;
}

std::size_t XmlDocument::NextElement(std::size_t node, std::string_view name) const {
  for (; node != kNone; node = nodes_[node].next) {
    if (nodes_[node].kind == Kind::Element && (name.empty() || nodes_[node].name == name)) {
      return node;
    }
  }
  return kNone;
}

void XmlDocument::AppendDeclaration(std::string_view version, std::string_view encoding,
                                    std::string_view standalone) {
  // Goes under node 0 like any top-level node, so it prints first only when appended before the
  // root. Empty values are left out, so "1.0" with empty encoding and standalone prints as <?xml
  // version="1.0" ?>.
  const std::size_t node = Append(0, Kind::Declaration);
  for (const auto& [key, value] : {std::pair{"version", version}, std::pair{"encoding", encoding},
                                   std::pair{"standalone", standalone}}) {
    if (!value.empty()) nodes_[node].attributes.emplace_back(key, value);
  }
}

XmlElement XmlDocument::AppendElement(std::string_view name) {
  return XmlElement(this, Append(0, Kind::Element, std::string(name)));
}

XmlElement XmlDocument::FirstElement() {
  const std::size_t root = NextElement(nodes_[0].firstChild, {});
  return root == kNone ? XmlElement() : XmlElement(this, root);
}

// Printing ----------------------------------------------------------------------------------

namespace {

void Indent(int depth, std::string& out) { out.append(static_cast<std::size_t>(depth) * 4, ' '); }

// name="value", or name='value' when the value holds a double quote.
void PrintAttribute(const std::string& name, const std::string& value, std::string& out) {
  // A value holding a double quote is wrapped in single quotes instead.
  const char quote = value.find('"') == std::string::npos ? '"' : '\'';
  out += name;
  out += '=';
  out += quote;
  out += EscapeAttributeValue(value);
  out += quote;
}

}  // namespace

bool XmlDocument::IsText(std::size_t node) const {
  return nodes_[node].kind == Kind::Text || nodes_[node].kind == Kind::CData;
}

bool XmlDocument::PrintNode(std::size_t index, int depth, std::string& out) const {
  const Node& node = nodes_[index];
  switch (node.kind) {
    case Kind::Document: break;
    case Kind::Declaration:
      out += "<?xml ";
      for (const auto& [key, value] : node.attributes) {
        if (!value.empty()) out += key + "=\"" + EscapeAttributeValue(value) + "\" ";
      }
      out += "?>";
      break;
    case Kind::Text: out += EscapeText(node.value); break;
    case Kind::CData:
      out += '\n';
      Indent(depth, out);
      out += "<![CDATA[" + node.value + "]]>\n";
      break;
    case Kind::Comment:
      Indent(depth, out);
      out += "<!--" + node.value + "-->";
      break;
    case Kind::Instruction:
      Indent(depth, out);
      out += "<?" + node.name + (node.value.empty() ? "" : " " + node.value) + "?>";
      break;
    case Kind::DocType:
      Indent(depth, out);
      out += "<!DOCTYPE " + node.value + ">";
      break;
    case Kind::Element:
      Indent(depth, out);
      out += '<' + node.name;
      for (const auto& [key, value] : node.attributes) {
        out += ' ';
        PrintAttribute(key, value, out);
      }
      // With no children the tag closes itself. With a single text or CDATA child, that child sits
      // between the tags on one line. Otherwise the start tag stays open and true tells Print to
      // descend and close it later.
      if (node.firstChild == kNone) {
        out += " />";
      } else if (node.firstChild == node.lastChild && IsText(node.firstChild)) {
        out += '>';
        PrintNode(node.firstChild, depth + 1, out);
        out += "</" + node.name + '>';
      } else {
        out += '>';
        return true;
      }
      break;
  }
  return false;
}

std::string XmlDocument::Print() const {
  std::string out;
  if (byteOrderMark_) out += "\xEF\xBB\xBF";
  // Depth first without recursion: each node is printed when reached; an element with children
  // on their own lines gets its end tag once the walk climbs back out of it.
  std::size_t node = nodes_[0].firstChild;
  int depth = 0;
  while (node != kNone) {
    const std::size_t parent = nodes_[node].parent;
    // Non-text children start a new line, while text stays inline. Top-level nodes take their line
    // break after themselves instead.
    if (parent != 0 && !IsText(node)) out += '\n';
    if (PrintNode(node, depth, out)) {
      node = nodes_[node].firstChild;
      ++depth;
      continue;
    }
    while (node != kNone) {
      if (nodes_[node].parent == 0) out += '\n';  // every node at the top ends its line
      if (nodes_[node].next != kNone) {
        node = nodes_[node].next;
        break;
      }
      // With no next sibling, the walk climbs to the parent and writes its end tag on a new line,
      // one level shallower. For example, an OPTIONS root with children prints each child indented
      // four spaces, then </OPTIONS>. Reaching node 0 ends the walk.
      node = nodes_[node].parent;
      if (node == 0) {
        node = kNone;
        break;
      }
      --depth;
      out += '\n';
      Indent(depth, out);
      out += "</" + nodes_[node].name + '>';
    }
  }
  return out;
}

}  // namespace aerolume::settings
