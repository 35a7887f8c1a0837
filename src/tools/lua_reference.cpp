#include "tools/lua_reference.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/reflect/class.h"

namespace kelt {
namespace {

using reflect::Callable;
using reflect::Class;
using reflect::Member;
using reflect::Value;

constexpr std::string_view kIntroduction = R"(# Lua reference

Written by `kelt-tool lua-reference`; do not edit. [scripting.md](scripting.md) explains how calls and values cross.

`Class.name` is static. `:Name(...)` and `.name` belong to an instance. `T?` may be nil, `{T}` is a list, and `= x` is
what a missing argument stands for. Templates can set what is marked *stored*.
)";

std::string Literal(const Value& value) {
  if (value.IsNil()) return "nil";
  if (const auto* flag = value.If<bool>()) return *flag ? "true" : "false";
  const auto* const string = value.If<std::string>();
  return string ? '"' + text::ReplaceAll(*string, "\n", "\\n") + '"' : value.ToText();
}

std::string MethodLine(const Member& method, const Callable& overload) {
  const reflect::Signature& signature = *overload.signature;
  const size_t required = signature.parameters.size() - overload.defaults.size();
  std::vector<std::string> parameters;
  for (size_t i = signature.hasSelf; i < signature.parameters.size(); ++i) {
    const std::string fallback = i < required ? "" : " = " + Literal(overload.defaults[i - required]);
    parameters.push_back(signature.parameters[i]->Name() + fallback);
  }
  std::vector<std::string> results;
  for (const reflect::Type* result : signature.results) results.push_back(result->Name());
  return fmt::format("- `{}({}){}{}`\n", signature.hasSelf ? ":" + method.name : method.FullName(),
                     text::Join(parameters, ", "), results.empty() ? "" : " -> ", text::Join(results, ", "));
}

std::string DataLine(const Member& member) {
  const std::string name = member.isStatic ? member.FullName() : "." + member.name;
  if (member.sort == Member::Sort::Constant) return fmt::format("- `{} = {}`\n", name, Literal(member.Get()));
  if (member.sort == Member::Sort::Event) return fmt::format("- `{}` *event*\n", name);
  return fmt::format("- `{}: {}`{}\n", name, member.type().Name(),
                     member.stored ? " *stored*" : (member.setter ? "" : " *read-only*"));
}

// Written in Lua, so the summary says what the untyped parameters are.
std::string ScriptedLine(const std::string& path, const reflect::ScriptedMember& member) {
  return fmt::format("- `{}{}`: {}\n", path, member.form, member.summary);
}

std::string GlobalsSection() {
  std::string lines;
  for (const reflect::ScriptedMember& global : reflect::ScriptedGlobals()) lines += ScriptedLine(global.name, global);
  return lines.empty() ? "" : "\n## Globals\n\n" + lines;
}

std::string Section(const Class& type) {
  std::vector<std::string> notes;
  if (type.fullName() != type.name()) notes.push_back(fmt::format("At `{}`.", type.fullName()));
  for (const Class::Base& base : type.bases()) notes.push_back(fmt::format("Derives from {}.", base.type->name()));
  std::vector<std::string> values;
  for (const auto& [name, value] : type.enumerators()) values.push_back(fmt::format("`{}` {}", name, value));
  if (!values.empty()) notes.push_back(text::Join(values, ", "));

  std::string members;
  for (const auto& member : type.members()) {
    if (member->internal) continue;
    if (member->getter) members += DataLine(*member);
    for (const Callable& overload : member->overloads) members += MethodLine(*member, overload);
  }
  for (const reflect::ScriptedMember& member : type.scripted()) {
    members += ScriptedLine(type.name() + "." + member.name, member);
  }
  std::string section = fmt::format("\n## {}\n", type.name());
  if (!notes.empty()) section += "\n" + text::Join(notes, " ") + "\n";
  if (!members.empty()) section += "\n" + members;
  return section;
}

}  // namespace

std::string LuaReferenceText() {
  std::vector<const Class*> classes = reflect::AllClasses();
  std::erase_if(classes, [](const Class* type) { return type->internal(); });
  std::ranges::sort(classes, {},
                    [](const Class* type) { return std::pair(text::ToLower(type->name()), type->fullName()); });
  std::string reference = std::string(kIntroduction) + GlobalsSection();
  for (const Class* type : classes) reference += Section(*type);
  return reference;
}

}  // namespace kelt
