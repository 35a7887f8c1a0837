#pragma once

#include <string>

#include "platform/reflect/class.h"

namespace kelt {

/// A field as scripts see it: a name and the two calls behind it.
struct LuaField {
  std::string name;
  reflect::Callable getter;
  reflect::Callable setter;
};

}  // namespace kelt
