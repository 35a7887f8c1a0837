/*
 * Keeps the project's settings as JSON and writes them to described members. Set resolves the
 * name, converts the value, assigns a static member at once and only then records the setting;
 * ApplyTo later replays the recorded ones onto an instance. Text assignments end in the same Set.
 * The shared store has no lock.
 */
#include "platform/reflect/settings.h"

#include <cctype>

#include "platform/reflect/class.h"
#include "platform/reflect/stored_fields.h"

namespace kelt {
namespace {

using reflect::Kind;

Json& given() {
  static Json settings = Json::Object();
  return settings;
}

struct Setting {
  const reflect::Class* type;
  const reflect::Member* member;
};

// Splits at the last dot, since a class name may hold dots itself: "a.Panel.width" is the member
// "width" of "a.Panel". A member without a setter counts as unknown.
Setting Resolve(std::string_view name) {
  const size_t dot = name.rfind('.');
  const reflect::Class* const type = dot == name.npos ? nullptr : reflect::FindClass(name.substr(0, dot));
  const reflect::Member* const member = type ? type->FindMember(name.substr(dot + 1)) : nullptr;
  if (!member || !member->setter) Fail("unknown setting {}", name);
  return {type, member};
}

reflect::Value Convert(const Setting& setting, const Json& value) {
  return reflect::JsonReader{}.Read(value, setting.member->type());
}

// Scripts may combine enumerators, but a setting that names none is a mistake.
void CheckEnumerator(const reflect::Type& type, const Json& value) {
  // Only integers are checked here, by going from number to name and back.
  if (type.kind != Kind::Enum || !value.IsInteger()) return;
  const reflect::Class& enumeration = type.record();
  if (!enumeration.EnumValue(enumeration.EnumName(value.AsInt64()))) {
    Fail("{} has no value {}", enumeration.name(), value.AsInt64());
  }
}

}  // namespace

void ProjectSettings::Set(std::string_view name, const Json& value) {
  const Setting setting = Resolve(name);
  try {
    CheckEnumerator(setting.member->type(), value);
    // Converted even for an instance member, so that a bad value fails here and not later in
    // ApplyTo.
    reflect::Value converted = Convert(setting, value);
    if (setting.member->isStatic) setting.member->Set({}, std::move(converted));
  } catch (const std::exception& error) {
    Fail("bad value for the setting {}: {}", name, error.what());
  }
  // Reached only after success, so a refused value leaves the earlier entry in place.
  given().Remove(name);
  given().Set(name, value);
}

// Stops at the first bad setting; those before it stay in force.
void ProjectSettings::SetAll(const Json& settings) {
  if (settings.IsNull()) return;
  for (const auto& [name, value] : settings.AsObject()) Set(name, value);
}

void ProjectSettings::SetFromText(std::string_view assignment) {
  // The first "=" divides, so "A.b=x=1" gives the value "x=1".
  const size_t equals = assignment.find('=');
  if (equals == assignment.npos) Fail("the setting {} needs \"=\" and a value", assignment);
  const std::string_view name = assignment.substr(0, equals);
  const std::string_view text = assignment.substr(equals + 1);
  // A blank at either end is almost always a slip of quoting, and would be kept in a text or refused by a number.
  const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
  if (!text.empty() && (isBlank(text.front()) || isBlank(text.back()))) {
    Fail("the setting {} has a blank at the start or end of its value \"{}\"", name, text);
  }
  const bool isText = Resolve(name).member->type().kind == Kind::String;
  // A text field keeps "12" as text. Elsewhere, what does not parse as JSON, such as a bare
  // enumerator name, is passed on as text.
  Set(name, isText ? Json(text) : Json::TryParse(text).value_or(Json(text)));
}

const Json& ProjectSettings::all() { return given(); }

void ProjectSettings::ApplyTo(const reflect::Instance& instance) {
  for (const auto& [name, value] : given().AsObject()) {
    const Setting setting = Resolve(name);
    // IsA lets a setting named for a base class reach instances of derived ones.
    if (setting.member->isStatic || !instance.type->IsA(*setting.type)) continue;
    setting.member->Set(instance, Convert(setting, value));
  }
}

}  // namespace kelt
