/*
 * Turns values into text for logs and for type errors. ToText visits the held value with Printer,
 * which calls ToText again for the elements of an array.
 */
#include "platform/host/java_object.h"

#include <array>

#include "platform/base/text.h"

namespace kelt {
namespace {

// Indexed by the variant's index, so the order must follow JavaValue::Variant: index 4 is "float"
// in both. A new alternative needs its name at the same place.
constexpr std::array<std::string_view, std::variant_size_v<JavaValue::Variant>> kTypeNames = {
    "null", "boolean", "int", "long", "float", "double", "string", "array", "object"};

struct Printer {
  std::string operator()(std::monostate) const { return "null"; }
  std::string operator()(bool value) const { return value ? "true" : "false"; }
  std::string operator()(const std::string& value) const { return value; }
  std::string operator()(const std::shared_ptr<JavaObject>& value) const { return value ? "object" : "null"; }
  std::string operator()(const JavaValue::Array& values) const {
    std::vector<std::string> texts;
    for (const JavaValue& value : values) texts.push_back(value.ToText());
    return "[" + text::Join(texts, ", ") + "]";
  }
  // Takes the number types only, since the exact overloads above are preferred to a template.
  std::string operator()(auto number) const { return text::FormatValue(number); }
};

}  // namespace

std::string JavaValue::ToText() const { return std::visit(Printer{}, value_); }

void JavaValue::FailNot(size_t wanted) const {
  throw JavaError(JavaError::Kind::NoSuchMethod,
                  fmt::format("Expected {}, found {}", kTypeNames[wanted], kTypeNames[value_.index()]));
}

}  // namespace kelt
