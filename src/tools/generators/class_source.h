#pragma once

#include <string>

#include "platform/reflect/fwd.h"
#include "tools/generators/source_text.h"

namespace kelt {

/// The source file of a described class. A ".cs" file has the class's name and namespace. Any other is C++: it has the
/// name in snake case, and the class's description lies in the same folder. File errors are thrown.
class ClassSource {
 public:
  explicit ClassSource(const std::string& path) : path_(path), source_(path) {}

  /// Null when the registry has no such class.
  const reflect::Class* FindClass() const;

  /// Gives each field of a component its present name as its former one, unless it has that mark already: in a ".cs"
  /// file an attribute above the field, and in C++ `.FormerName` behind the field in the description.
  void MarkFormerNames();

 private:
  bool isCpp() const { return !path_.ends_with(".cs"); }
  std::string DeclaredNamespace() const;

  std::string path_;
  SourceText source_;
};

}  // namespace kelt
