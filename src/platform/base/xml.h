#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelt {

/// An element of an XML document, without its attributes and comments.
struct XmlElement {
  /// The root element. Throws an Error for a malformed document. For a project's own files: nesting is not bounded.
  static XmlElement Parse(std::string_view document);

  /// The first child of that name. `At` throws when there is none.
  const XmlElement* Find(std::string_view childName) const;
  const XmlElement& At(std::string_view childName) const;

  std::string name;
  /// Trimmed.
  std::string text;
  std::vector<XmlElement> children;
};

}  // namespace kelt
