#pragma once

#include <functional>

#include "platform/base/json.h"
#include "platform/reflect/marshal.h"

namespace kelt::reflect {

/// How JSON becomes values of described types:
///  - an enum is a name or an integer;
///  - a record is an object of its stored fields, an array of them in order (`[1, 0, 2]`), or a text that its static
///    `Parse` takes (`"#ff8000"`); a "type" member picks a derived class;
///  - a scene object, component or asset is whatever `link` understands.
/// Errors name the path of the field.
struct JsonReader {
  std::function<Ref<Object>(const Json& reference, const Class& type)> link;
  /// Whether a member that is no stored field is passed over rather than refused.
  bool ignoreUnknown = false;

  Value Read(const Json& json, const Type& type) const;
  /// Sets the stored fields that `fields` names, in the order described. Its "type" member is passed over.
  void Apply(const Instance& target, const Json& fields) const;
  /// Reads the fields as `Apply` would, without a target.
  void Check(const Class& type, const Json& fields) const;
};

/// Instances become objects of their stored fields, and enums integers. Throws for a function or a cycle.
Json ToJson(const Value& value);

/// Copies stored fields between two instances of one class. Records are copied deeply; each Object is replaced by what
/// `redirect` gives for it.
void CopyStoredFields(const Instance& from, const Instance& to, const std::function<Object*(Object&)>& redirect);

/// A described record, or a container of them, from a document. Unknown members are passed over.
template <class T>
T ReadJson(const Json& json) {
  return FromValue<T>(JsonReader{.ignoreUnknown = true}.Read(json, Marshal<T>::type));
}

template <class T>
Json WriteJson(const T& value) {
  return ToJson(ToValue(value));
}

}  // namespace kelt::reflect
