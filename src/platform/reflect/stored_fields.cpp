/*
 * Converts between JSON and values by walking the stored members of described classes, and copies
 * instances along the same members. Reading follows the declared type downwards: a record is
 * created first, then its fields are read and set in turn, so a field that fails leaves the
 * earlier ones set. Writing follows what the value itself holds. Writing and copying carry a depth
 * that turns a cycle into an error. No state is kept between calls.
 */
#include "platform/reflect/stored_fields.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/reflect/class.h"

namespace kelt::reflect {
namespace {

constexpr std::string_view kTypeKey = "type";
// Depths count from 0, so level 128 still passes and level 129 fails.
constexpr int kDeepest = 128;

// Puts `place` in front of the message of an exception passing through. Nested calls build the
// path from the inside out: a bad x in the third element of points reads "points: [2]: x: ...".
template <class Action>
auto Within(std::string_view place, Action action) {
  try {
    return action();
  } catch (const std::exception& error) {
    Fail("{}: {}", place, error.what());
  }
}

// An empty formerName means there is none, so it must not match an empty JSON name.
bool Names(const Member& field, std::string_view name) {
  return field.name == name || (!field.formerName.empty() && field.formerName == name);
}

// Calls `visit(field, value)` for what `fields` sets, in the order of the description.
template <class Visit>
void ReadFields(const JsonReader& reader, const Class& type, const Json& fields, Visit visit) {
  const std::vector<const Member*> stored = type.StoredMembers();
  const auto read = [&](const Member& field, const Json& json) {
    // A document's null leaves a field that cannot be null at its default.
    if (json.IsNull() && reader.ignoreUnknown && !field.type().nullable) return;
    Within(field.name, [&] { visit(field, reader.Read(json, field.type())); });
  };
  if (fields.IsArray()) {
    // A shorter array is accepted: with three stored fields, [1, 2] visits the first two and
    // leaves the third alone.
    if (fields.size() > stored.size()) Fail("a {} has {} fields, not {}", type.name(), stored.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i) read(*stored[i], fields.At(i));
    return;
  }
  // All names are checked before the first visit, so a misspelt one is refused while the target is
  // still untouched.
  for (const auto& [name, json] : fields.AsObject()) {
    if (reader.ignoreUnknown || name == kTypeKey) continue;
    if (std::ranges::none_of(stored, [&](const Member* field) { return Names(*field, name); })) {
      Fail("{}: {} has no such stored field", name, type.name());
    }
  }
  for (const Member* field : stored) {
    // The current name wins when the JSON holds both names.
    const Json* json = fields.Find(field->name);
    if (!json && !field->formerName.empty()) json = fields.Find(field->formerName);
    if (json) read(*field, *json);
  }
}

// A "type" text picks a class only if the declared class has no member of that name, since it is
// then ordinary data. An unknown class, or one not derived from `declared`, falls back to
// `declared` without an error.
const Class& ChooseClass(const Json& json, const Class& declared) {
  if (!json[kTypeKey].IsString() || declared.FindMember(kTypeKey)) return declared;
  const Class* const named = FindClass(json[kTypeKey].AsString());
  return named && named->IsA(declared) ? *named : declared;
}

Value ReadInstance(const JsonReader& reader, const Json& json, const Class& declared) {
  if (!declared.described()) Fail("{} is not described", declared.name());
  if (declared.isObject()) {
    if (!reader.link) Fail("a {} cannot be given here", declared.name());
    // A null from `link` becomes nil rather than an error, so `link` must throw itself to refuse a
    // reference.
    const Ref<Object> object = reader.link(json, declared);
    return object ? Instance::Of(*object) : Value();
  }
  // Parse is looked up on the declared class and before any "type" is considered. Numbers reach it
  // as text too.
  if (const Member* parse = declared.FindMember("Parse"); parse && (json.IsString() || json.IsNumber())) {
    return parse->Invoke({}, {json.ToText()});
  }
  // The record starts from what Create gives it, and Apply changes just the fields that are named.
  // Apply goes by the record's own class, so the extra fields of a derived class are accepted.
  const Instance record = ChooseClass(json, declared).Create();
  reader.Apply(record, json);
  return record;
}

// A narrow field would refuse a large number anyway, but only once there is an instance to set it on.
template <class... Narrow>
Value ReadInteger(const Json& json, const Type& type) {
  const int64_t value = json.AsInt64();
  // A Type does not tell its width, so the width is found by comparing addresses with the Marshal
  // types. For a uint8_t field, 300 matches that entry and fails its range; a type that matches
  // none keeps the full int64_t.
  if (((&type == &Marshal<Narrow>::type && !std::in_range<Narrow>(value)) || ...)) Fail("{} is out of range", value);
  return value;
}

Value ReadEnum(const Json& json, const Class& type) {
  // An integer is taken as it is, without a check that an enumerator has that value.
  if (!json.IsString()) return json.AsInt64();
  if (const std::optional<int64_t> value = type.EnumValue(json.AsString())) return *value;
  Fail("{} has no value \"{}\"", type.name(), json.AsString());
}

// JSON keys are always text. For integer and enum keys the text is tried as a number first, so "3"
// gives 3, and only then as the name of an enumerator.
Value ReadKey(const std::string& key, const Type& type) {
  if (type.kind != Kind::Integer && type.kind != Kind::Enum) return key;
  if (const std::optional<int64_t> number = text::ParseInt64(key)) return *number;
  if (type.kind == Kind::Integer) Fail("expected an integer key");
  return ReadEnum(key, type.record());
}

// Null would come out as a Map here; Read returns before it asks for the kind of an untyped null.
Kind KindOf(const Json& json) {
  if (json.IsBool()) return Kind::Bool;
  if (json.IsNumber()) return json.IsInteger() ? Kind::Integer : Kind::Number;
  if (json.IsString()) return Kind::String;
  return json.IsArray() ? Kind::List : Kind::Map;
}

Json ToJson(const Value& value, int depth) {
  if (depth > kDeepest) Fail("the value is nested too deeply, or holds itself");
  if (const auto* flag = value.If<bool>()) return *flag;
  if (const auto* integer = value.If<int64_t>()) return *integer;
  if (const auto* string = value.If<std::string>()) return *string;
  if (const auto* number = value.If<double>()) {
    // What was a float keeps its short form.
    const bool wasFloat = std::abs(*number) < 1e30 && static_cast<float>(*number) == *number;
    return wasFloat ? Json(static_cast<float>(*number)) : Json(*number);
  }
  if (const auto* list = value.If<Value::List>()) {
    Json elements = Json::List();
    for (const Value& element : *list) elements.Append(ToJson(element, depth + 1));
    return elements;
  }
  Json::Members members;
  if (const auto* map = value.If<Value::Map>()) {
    for (const auto& [key, element] : *map) members.emplace_back(key.ToText(), ToJson(element, depth + 1));
  } else if (const auto* instance = value.If<Instance>(); instance && instance->alive()) {
    for (const Member* field : instance->type->StoredMembers()) {
      members.emplace_back(field->name, ToJson(field->Get(value), depth + 1));
    }
  } else if (const auto* script = value.If<Value::Script>()) {
    // A script value of kind List is a table and can be expanded; any other, such as a function,
    // is refused.
    if (value.kind() != Kind::List) Fail("a {} has no JSON form", value.ToText());
    return ToJson((*script)->Expand(), depth + 1);
  } else {
    // Nil and destroyed instances both end up here and become null.
    return nullptr;
  }
  return members;
}

using Redirect = std::function<Object*(Object&)>;

// Duplicate and CopyFields call each other, once for each record inside a record.
void Duplicate(Value& value, const Redirect& redirect, int depth);

void CopyFields(const Instance& from, const Instance& to, const Redirect& redirect, int depth) {
  if (depth > kDeepest) Fail("{} is nested too deeply, or holds itself", from.type->name());
  for (const Member* field : from.type->StoredMembers()) {
    Value value = field->Get(from);
    Duplicate(value, redirect, depth + 1);
    field->Set(to, std::move(value));
  }
}

void Duplicate(Value& value, const Redirect& redirect, int depth) {
  if (auto* list = value.If<Value::List>()) {
    // The depth is passed on unchanged: only CopyFields raises it, so the limit counts nested
    // records and not containers.
    for (Value& element : *list) Duplicate(element, redirect, depth);
  } else if (auto* map = value.If<Value::Map>()) {
    for (auto& [key, element] : *map) Duplicate(element, redirect, depth);
  } else if (auto* instance = value.If<Instance>(); instance && instance->alive()) {
    const Class& type = *instance->type;
    if (Object* const object = type.ToObject(instance->address)) {
      // The result is dereferenced, so `redirect` must give an object, which may be the same one.
      Object* const replacement = redirect(*object);
      if (replacement != object) value = Instance::Of(*replacement);
    } else if (!type.isTriviallyCopyable() && type.constructible() && !type.StoredMembers().empty()) {
      const Instance copy = type.Create();
      CopyFields(*instance, copy, redirect, depth);
      value = copy;
    }
  }
}

}  // namespace

Value JsonReader::Read(const Json& json, const Type& type) const {
  // Stands in for an element or key type that is not declared, so untyped containers are read by
  // what the JSON holds at each level.
  static constexpr Type kAny;
  // Null for a type that is not nullable goes on to the conversion for its kind.
  if (json.IsNull() && (type.nullable || type.kind == Kind::Any)) return {};
  // KindOf never gives Enum or Instance, so an untyped value does not get to the cases that call
  // `type.record`.
  switch (type.kind == Kind::Any ? KindOf(json) : type.kind) {
    case Kind::Bool:
      return json.AsBool();
    case Kind::Integer:
      return ReadInteger<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t>(json, type);
    case Kind::Number:
      return json.AsDouble();
    case Kind::String:
      return json.AsString();
    case Kind::Enum:
      return ReadEnum(json, type.record());
    case Kind::Instance:
      return ReadInstance(*this, json, type.record());
    case Kind::List: {
      Value::List list;
      for (const Json& element : json.AsArray()) {
        // The index is the list's size before the push, so paths count from 0.
        list.push_back(Within(fmt::format("[{}]", list.size()),
                              [&] { return Read(element, type.element ? *type.element : kAny); }));
      }
      return list;
    }
    case Kind::Map: {
      Value::Map map;
      for (const Json::Member& member : json.AsObject()) {
        Within(member.first, [&] {
          map.emplace_back(ReadKey(member.first, type.key ? *type.key : kAny),
                           Read(member.second, type.element ? *type.element : kAny));
        });
      }
      return map;
    }
    default:
      Fail("a {} cannot be given as JSON", type.Name());
  }
}

void JsonReader::Apply(const Instance& target, const Json& fields) const {
  ReadFields(*this, *target.type, fields,
             [&](const Member& field, Value value) { field.Set(target, std::move(value)); });
}

void JsonReader::Check(const Class& type, const Json& fields) const {
  // The values are dropped, but reading them still creates nested records and calls `link` and
  // Parse.
  ReadFields(*this, type, fields, [](const Member&, const Value&) {});
}

Json ToJson(const Value& value) { return ToJson(value, 0); }

void CopyStoredFields(const Instance& from, const Instance& to, const Redirect& redirect) {
  CopyFields(from, to, redirect, 0);
}

}  // namespace kelt::reflect
