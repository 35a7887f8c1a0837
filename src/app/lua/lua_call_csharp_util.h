#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/value.h"

namespace kelt {

/// The reflection bridge: lets scripts reach, by name, classes and members that are hidden from them. Arguments come
/// as two arrays, type keywords such as "int" or "object" and values. Every failure throws.
class LuaCallCSharpUtil {
 public:
  using Value = reflect::Value;
  using Name = std::string_view;
  using Keywords = const std::optional<std::vector<std::string>>&;
  /// A table, which may hold nils, or nil for no arguments.
  using Values = const Value&;

  /// Which members a lookup finds.
  enum BindFlag { kInstance = 4, kStatic = 8, kPublic = 16, kNonPublic = 32, kInvokeMethod = 256 };
  static inline int common_BindFlags = kInstance | kStatic | kPublic | kNonPublic;
  /// For `CallStatic`.
  static inline int call_BindFlags = common_BindFlags | kInvokeMethod;

  static Value CallStatic(Name className, Name method, Keywords types, Values values);
  /// Finds only a public method, and only one without overloads.
  static Value CallMethodByInstance(const Value& instance, Name method, Keywords types, Values values);
  static void Invoke(const Value& instance, Name method, Keywords types, Values values);

  // Each of these serves fields and properties alike.
  static Value GetFieldValueByClassName(Name className, Name field);
  static void SetFieldValueByClassName(Name className, Name field, Name type, const Value& value);
  static Value GetFieldValueByInstance(const Value& instance, Name field);
  static void SetFieldValueByInstance(const Value& instance, Name field, Name type, const Value& value);

  /// Nil for an unknown class, where the other two throw.
  static Value CreateInstance(Name className);
  static Value CreateInstance2(Name className);
  static Value CreateInstanceWithParameter(Name className, Keywords types, Values values);

  /// The keyword itself when it names a type, and otherwise "void".
  std::string GetType(Name typeName) const;
  /// Converts pair by pair, as far as the shorter array goes. An unknown keyword gives nil.
  static std::vector<Value> GetObjectArray(Keywords types, Values values);
  static Value GetObjectValueByParameterType(Name type, const Value& value);
};

}  // namespace kelt
