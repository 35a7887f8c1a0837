/*
 * Lets a script name a class, a member and argument types as text, and turns that into a reflected
 * call. A class is found by name or taken from a living instance, and FindMember then picks the
 * member and checks it against the bind flags. GetObjectArray converts the script's values by
 * their type keywords before the member is invoked. The two flag fields are shared static state
 * read at call time, so changing one affects later lookups. Nearly all failures leave through
 * Fail; an unknown keyword yields nil instead.
 */
#include "app/lua/lua_call_csharp_util.h"

#include <algorithm>
#include <map>

#include "app/logger.h"
#include "app/util/convert.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

using Bridge = LuaCallCSharpUtil;
using reflect::Member;
using reflect::Value;

template <class T>
Value Integer(const Value& value) {
  return convert::To<T>(value);
}

// Scripts hold it as the signed number with the same bits.
Value UnsignedLong(const Value& value) {
  const auto* text = value.If<std::string>();
  // Text is tried first as an unsigned number, so the upper half of the range gets through:
  // "18446744073709551615" parses here and has the bits of -1.
  if (const auto parsed = text ? text::ParseUint64(*text) : std::nullopt) return *parsed;
  // Numbers, and text that did not parse, are converted with 0 and the largest int64_t as bounds.
  return convert::ToInteger(value, 0, std::numeric_limits<int64_t>::max());
}

Value Character(const Value& value) {
  const auto* text = value.If<std::string>();
  // A value that is not text is taken as the number of the UTF-16 unit.
  if (!text) return Integer<uint16_t>(value);
  const std::u16string units = text::ToUtf16(*text);
  // The count is in UTF-16 units, so empty text fails, and so does one emoji that needs a
  // surrogate pair.
  if (units.size() != 1) Fail("\"{}\" is not one character", *text);
  return units.front();
}

Value Pointer(const Value& value) {
  // Only a value already held as an integer passes; text such as "12" is not parsed.
  if (!value.If<int64_t>()) Fail("\"{}\" is not a pointer", value.ToText());
  return value;
}

Value Double(const Value& value) { return convert::ToDouble(value); }

// Keywords are matched exactly, including case. GetType and GetObjectValueByParameterType both
// read this table, so a new entry changes both. The "float" entry rounds through single precision
// and widens again, so 0.1 arrives as about 0.100000001.
const std::map<std::string_view, Value (*)(const Value&)> kConversions = {
    {"object", [](const Value& value) { return value; }},
    {"string", [](const Value& value) { return Value(value.ToText()); }},
    {"bool", [](const Value& value) { return Value(convert::ToBool(value)); }},
    {"sbyte", Integer<int8_t>},
    {"byte", Integer<uint8_t>},
    {"short", Integer<int16_t>},
    {"ushort", Integer<uint16_t>},
    {"int", Integer<int32_t>},
    {"uint", Integer<uint32_t>},
    {"long", Integer<int64_t>},
    {"ulong", UnsignedLong},
    {"float", [](const Value& value) { return Value(double{static_cast<float>(convert::ToDouble(value))}); }},
    {"double", Double},
    {"decimal", Double},
    {"char", Character},
    {"IntPtr", Pointer},
};

// A nil among the values makes the table a map.
Value::List ElementsOf(const Value& values, size_t most) {
  // No table means no arguments. The limit `most` is the number of type keywords, so
  // GetObjectArray can index the keywords by element.
  if (values.IsNil()) return {};
  if (values.kind() != reflect::Kind::List && values.kind() != reflect::Kind::Map) Fail("The values must be a table");
  const auto* script = values.If<Value::Script>();
  const Value table = script ? (*script)->Expand() : values;
  if (const auto* list = table.If<Value::List>()) return {list->begin(), list->begin() + std::min(list->size(), most)};
  Value::List elements;
  // The dereference relies on the kind check above and on Expand giving a list or a map.
  for (const auto& [key, value] : *table.If<Value::Map>()) {
    const int64_t* const position = key.If<int64_t>();
    // Keys that are not integers, or lie outside 1 to `most`, are skipped. The upper bound also
    // keeps a huge key from growing the list.
    if (!position || *position < 1 || static_cast<size_t>(*position) > most) continue;
    // The list only grows, and gaps stay nil. With `most` 3, keys 1 and 3 give three elements with
    // nil in the middle; keys 1 and 2 alone give two, so a trailing nil shortens the argument
    // list.
    elements.resize(std::max<size_t>(elements.size(), *position));
    elements[*position - 1] = value;
  }
  return elements;
}

const reflect::Class& ClassNamed(std::string_view name) {
  const reflect::Class* const type = reflect::FindClass(name);
  if (!type) Fail("There is no class {}", name);
  return *type;
}

const reflect::Class& ClassOfInstance(const Value& value) {
  const auto* const instance = value.If<reflect::Instance>();
  // The living check comes before the type is read, so no member is looked up for a destroyed
  // object.
  if (!instance || !instance->alive()) Fail("\"{}\" is not a living instance", value.ToText());
  return *instance->type;
}

// A hidden class has only hidden members, so those count as its public ones.
bool Admits(int flags, const Member& member) {
  // Both halves must match. Flags of kInstance | kPublic (4 + 16 = 20) refuse a public static
  // member, because kStatic is missing.
  const bool isPublic = !member.internal || member.owner->internal();
  return (flags & (member.isStatic ? Bridge::kStatic : Bridge::kInstance)) &&
         (flags & (isPublic ? Bridge::kPublic : Bridge::kNonPublic));
}

const Member& FindMember(const reflect::Class& type, std::string_view name, bool isMethod, int flags) {
  const Member* const member = type.FindMember(name);
  // A missing name, the wrong sort and a refusal by the flags end in the same message. Whatever is
  // not a method counts as data here.
  if (!member || (member->sort == Member::Sort::Method) != isMethod || !Admits(flags, *member)) {
    Fail("{} has no {} {}", type.fullName(), isMethod ? "method" : "field or property", name);
  }
  return *member;
}

const Member& FindMethod(const reflect::Class& type, std::string_view name, int flags) {
  return FindMember(type, name, true, flags);
}

// Callers that have no object exclude kInstance: the default flags 60 become 56, which leaves
// static members, public or not.
const Member& FindData(const reflect::Class& type, std::string_view name, int excludedFlags = 0) {
  return FindMember(type, name, false, Bridge::common_BindFlags & ~excludedFlags);
}

// A static member may be reached through an instance, but is then given nil in place of the
// object.
Value SelfFor(const Member& member, const Value& instance) { return member.isStatic ? Value() : instance; }

}  // namespace

Value Bridge::CallStatic(Name className, Name method, Keywords types, Values values) {
  Logger::Log("LuaCallCSharpUtil:CallStatic() full_class_name:{},method_name:{}", className, method);
  // kInstance is masked out whatever call_BindFlags holds, so an instance method is refused
  // instead of being invoked without an object.
  return FindMethod(ClassNamed(className), method, call_BindFlags & ~kInstance)
      .Invoke({}, GetObjectArray(types, values));
}

Value Bridge::CallMethodByInstance(const Value& instance, Name method, Keywords types, Values values) {
  Logger::Log("LuaCallCSharpUtil:CallMethodByInstance() method_name:{}", method);
  // These flags are written out, so a change to common_BindFlags affects Invoke but not this
  // method.
  const Member& member = FindMethod(ClassOfInstance(instance), method, kInstance | kStatic | kPublic);
  // Overloads are refused before any argument is converted.
  if (member.overloads.size() > 1) Fail("{} is ambiguous: it has several overloads", member.FullName());
  return member.Invoke(SelfFor(member, instance), GetObjectArray(types, values));
}

// Unlike CallMethodByInstance, this also finds non-public methods, leaves overloads to
// Member::Invoke and drops the result.
void Bridge::Invoke(const Value& instance, Name method, Keywords types, Values values) {
  const Member& member = FindMethod(ClassOfInstance(instance), method, common_BindFlags);
  member.Invoke(SelfFor(member, instance), GetObjectArray(types, values));
}

Value Bridge::GetFieldValueByClassName(Name className, Name field) {
  return FindData(ClassNamed(className), field, kInstance).Get();
}

void Bridge::SetFieldValueByClassName(Name className, Name field, Name type, const Value& value) {
  // A keyword missing from kConversions does not stop the write: Set is then handed nil.
  FindData(ClassNamed(className), field, kInstance).Set({}, GetObjectValueByParameterType(type, value));
}

Value Bridge::GetFieldValueByInstance(const Value& instance, Name field) {
  const Member& member = FindData(ClassOfInstance(instance), field);
  return member.Get(SelfFor(member, instance));
}

void Bridge::SetFieldValueByInstance(const Value& instance, Name field, Name type, const Value& value) {
  const Member& member = FindData(ClassOfInstance(instance), field);
  member.Set(SelfFor(member, instance), GetObjectValueByParameterType(type, value));
}

Value Bridge::CreateInstance(Name className) {
  // Only an unknown class gives nil. A known class that cannot be built without arguments still
  // throws.
  return reflect::FindClass(className) ? CreateInstance2(className) : Value();
}

Value Bridge::CreateInstance2(Name className) { return CreateInstanceWithParameter(className, {}, {}); }

Value Bridge::CreateInstanceWithParameter(Name className, Keywords types, Values values) {
  const reflect::Class& type = ClassNamed(className);
  std::vector<Value> arguments = GetObjectArray(types, values);
  const Member* const constructor = type.FindMember("New");
  // The lookup can return a member owned by another class, so the owner is compared: only a
  // constructor described for this very class may build it.
  if (constructor && constructor->owner == &type) return constructor->Invoke({}, std::move(arguments));
  // Objects belong to the world, and come only from the constructors that it describes.
  if (!arguments.empty() || type.isObject()) Fail("{} has no such constructor", type.fullName());
  // Reached only without arguments, for a class that is not a world object and describes no
  // constructor of its own.
  return type.Create();
}

std::string Bridge::GetType(Name typeName) const {
  // "IntPtr" is answered with "void" although GetObjectValueByParameterType converts it.
  return std::string(kConversions.contains(typeName) && typeName != "IntPtr" ? typeName : "void");
}

std::vector<Value> Bridge::GetObjectArray(Keywords types, Values values) {
  // Without keywords the values are not even looked at, so a value that is no table passes here.
  if (!types) return {};
  std::vector<Value> arguments = ElementsOf(values, types->size());
  // ElementsOf stops at the number of keywords, which keeps `i` in range. Keywords "int" and
  // "string" with the single value 7 give one argument.
  for (size_t i = 0; i < arguments.size(); ++i) arguments[i] = GetObjectValueByParameterType((*types)[i], arguments[i]);
  return arguments;
}

Value Bridge::GetObjectValueByParameterType(Name type, const Value& value) {
  const auto conversion = kConversions.find(type);
  return conversion == kConversions.end() ? Value() : conversion->second(value);
}

// Scripts use the names registered here. The property names share the field functions, since
// FindData accepts either sort.
void DescribeReflectionBridge(reflect::Registry& types) {
  types.Class<Bridge>("Assets.Scripts.Basic.LuaCallCSharpUtil")
      .Constructor<>()
      .Field("common_BindFlags", &Bridge::common_BindFlags)
      .Field("call_BindFlags", &Bridge::call_BindFlags)
      .Method("CallStatic", &Bridge::CallStatic)
      .Method("CallMethodByInstance", &Bridge::CallMethodByInstance)
      .Method("Invoke", &Bridge::Invoke)
      .Method("GetFieldValueByClassName", &Bridge::GetFieldValueByClassName)
      .Method("SetFieldValueByClassName", &Bridge::SetFieldValueByClassName)
      .Method("GetFieldValueByInstance", &Bridge::GetFieldValueByInstance)
      .Method("SetFieldValueByInstance", &Bridge::SetFieldValueByInstance)
      .Method("GetPropertyValueByClassName", &Bridge::GetFieldValueByClassName)
      .Method("SetPropertyValueByClassName", &Bridge::SetFieldValueByClassName)
      .Method("GetPropertyValueByInstance", &Bridge::GetFieldValueByInstance)
      .Method("SetPropertyValueByInstance", &Bridge::SetFieldValueByInstance)
      .Method("CreateInstance", &Bridge::CreateInstance)
      .Method("CreateInstance2", &Bridge::CreateInstance2)
      .Method("CreateInstanceWithParameter", &Bridge::CreateInstanceWithParameter)
      .Method("GetType", &Bridge::GetType)
      .Method("GetObjectArray", &Bridge::GetObjectArray)
      .Method("GetObjectValueByParameterType", &Bridge::GetObjectValueByParameterType);
}

}  // namespace kelt
