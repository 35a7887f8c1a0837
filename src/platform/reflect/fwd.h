#pragma once

#include <typeinfo>

namespace kelt::reflect {

class Class;
class Registry;
class Value;

/// The registry's record of a C++ type. It exists from first mention, and has a name once the type is described.
Class& ClassOf(const std::type_info& type);

template <class T>
Class& ClassOf() {
  static Class& record = ClassOf(typeid(T));
  return record;
}

}  // namespace kelt::reflect
