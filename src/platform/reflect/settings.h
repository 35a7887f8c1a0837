#pragma once

#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/reflect/marshal.h"

namespace kelt {

/// The project's settings: values for any writable field or property in the registry, named "Class.field".
///
/// A static member takes its value at once. An instance member waits for `ApplyTo`, which the components of built-in
/// scenes get before they are created, and which the owner of any other configurable instance calls.
class ProjectSettings {
 public:
  /// These throw, naming the setting, for an unknown name or a value of the wrong type.
  static void Set(std::string_view name, const Json& value);
  static void SetAll(const Json& settings);
  /// From "Class.field=VALUE". The value is plain text for a text field or an enum, and JSON otherwise. A value that
  /// begins or ends with a blank is refused, as a command line's slip.
  static void SetFromText(std::string_view assignment);

  /// Every setting given so far, as {"Class.field": value}.
  static const Json& all();

  static void ApplyTo(const reflect::Instance& instance);
  template <reflect::Described T>
  static void ApplyTo(T& instance) requires(!std::is_same_v<T, reflect::Instance>) {
    ApplyTo(static_cast<const reflect::Instance&>(reflect::detail::Identify(instance)));
  }
};

}  // namespace kelt
