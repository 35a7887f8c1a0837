/*
 * Spells a Type by recursing through its element and key types, each with its own "?": a list of
 * nullable numbers is "{number?}", and a nullable one of plain numbers "{number}?".
 */
#include "platform/reflect/type.h"

#include "platform/reflect/class.h"

namespace kelt::reflect {

std::string Type::Name() const {
  const std::string suffix = nullable ? "?" : "";
  switch (kind) {
    case Kind::Nil:
      return "nil";
    case Kind::Bool:
      return "boolean" + suffix;
    case Kind::Integer:
      return "integer" + suffix;
    case Kind::Number:
      return "number" + suffix;
    case Kind::String:
      return "string" + suffix;
    case Kind::Enum:
    case Kind::Instance:
      // A Type made from a kind alone has no record function to call.
      return (record ? record().name() : "object") + suffix;
    case Kind::Function:
      return "function" + suffix;
    case Kind::List:
      return (element ? "{" + element->Name() + "}" : "table") + suffix;
    case Kind::Map:
      // A map with an element type must have a key type as well.
      return (element ? "{[" + key->Name() + "]: " + element->Name() + "}" : "table") + suffix;
    case Kind::Rest:
      return "...";
    case Kind::Any:
      break;
  }
  return "any";
}

}  // namespace kelt::reflect
