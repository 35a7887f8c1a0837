#pragma once

#include <span>
#include <string>

#include "platform/reflect/fwd.h"

namespace kelt::reflect {

enum class Kind { Nil, Bool, Integer, Number, String, Enum, Instance, Function, List, Map, Any, Rest };

/// What a parameter, result or field holds, as far as scripts and files can tell.
struct Type {
  Kind kind = Kind::Any;
  bool nullable = false;
  /// For Enum and Instance.
  Class& (*record)() = nullptr;
  /// For List and Map.
  const Type* element = nullptr;
  const Type* key = nullptr;

  /// As the Lua reference spells it: "number", "Transform?", "{string}".
  std::string Name() const;
};

struct Signature {
  /// What a caller passes, `self` first when there is one.
  std::span<const Type* const> parameters;
  std::span<const Type* const> results;
  bool hasSelf = false;
};

}  // namespace kelt::reflect
