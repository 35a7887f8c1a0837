/*
 * Reads an XML document into a tree of `XmlElement` values. Boost parses it into a property tree,
 * and `ToElement` copies names, text and children from that, so the result does not depend on the
 * parser's data.
 */
#include "platform/base/xml.h"

#include <algorithm>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <sstream>

#include "platform/base/error.h"

namespace kelt {
namespace {

namespace tree = boost::property_tree;

XmlElement ToElement(const std::string& name, const tree::ptree& node) {
  XmlElement element{name, node.data()};
  for (const auto& [childName, child] : node) {
    // Boost keeps attributes in a child of this name; they are left out. Other children keep their
    // order, repeated names included.
    if (childName != "<xmlattr>") element.children.push_back(ToElement(childName, child));
  }
  return element;
}

}  // namespace

XmlElement XmlElement::Parse(std::string_view document) {
  std::istringstream stream{std::string(document)};
  tree::ptree top;
  try {
    // Comments would otherwise become nodes of the tree, and one beside the root would break the
    // count below.
    tree::read_xml(stream, top, tree::xml_parser::no_comments | tree::xml_parser::trim_whitespace);
  } catch (const tree::xml_parser_error& error) {
    Fail("XML, line {}: {}", error.line(), error.message());
  }
  if (top.size() != 1) Fail("An XML document must have one root element");
  return ToElement(top.front().first, top.front().second);
}

const XmlElement* XmlElement::Find(std::string_view childName) const {
  // The first child of that name wins. The pointer leads into `children` and holds only while that
  // vector is unchanged.
  const auto found = std::ranges::find(children, childName, &XmlElement::name);
  return found == children.end() ? nullptr : &*found;
}

const XmlElement& XmlElement::At(std::string_view childName) const {
  const XmlElement* const child = Find(childName);
  if (!child) Fail("<{}> has no <{}>", name, childName);
  return *child;
}

}  // namespace kelt
