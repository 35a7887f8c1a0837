#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/base/error.h"
#include "platform/reflect/stack.h"

namespace kelt::reflect {

/// What dereferencing an empty Ref throws.
class NullReference : public Error {
 public:
  using Error::Error;
};

/// One C++ function, accessor or constructor, behind a call generated from its signature.
struct Callable {
  /// Reads the arguments from slot 1 up, calls the target and pushes the results.
  void (*thunk)(Stack& stack, const Callable& self) = nullptr;
  const Signature* signature = nullptr;
  alignas(void*) unsigned char target[2 * sizeof(void*)] = {};
  /// For the last parameters, when a caller leaves them out.
  std::vector<Value> defaults;

  /// The same with the defaults filled in and the count checked. Returns the number of results.
  int Call(Stack& stack) const;
};

struct Member {
  enum class Sort { Method, Field, Property, Constant, Event };

  std::string name;
  const Class* owner = nullptr;
  Sort sort = Sort::Method;
  bool isStatic = false;
  /// Hidden from Lua; the reflection bridge, settings and messages still reach it.
  bool internal = false;
  /// Set by templates and copied by `Instantiate`.
  bool stored = false;
  /// Under which older templates stored it.
  std::string formerName;

  std::vector<Callable> overloads;
  std::optional<Callable> getter;
  std::optional<Callable> setter;

  /// "Class.member".
  std::string FullName() const;
  /// Of anything but a method.
  const Type& type() const { return *getter->signature->results.front(); }

  /// The overload that fits the stack best, by count and type; null when none does.
  const Callable* Choose(Stack& stack) const;
  /// Calls it, and returns the number of results.
  int Call(Stack& stack) const;
  /// The text of an error that a call on `stack` raised, with the class, the member and the argument to blame.
  std::string Explain(const std::exception& error, Stack& stack) const;

  // For C++ callers. `self` is nil for a static member; errors name the member.
  Value Invoke(const Value& self, std::vector<Value> arguments = {}) const;
  Value Get(const Value& self = {}) const;
  void Set(const Value& self, Value value) const;
};

/// A function or value that is written in Lua: a static member of a class, or a global.
struct ScriptedMember {
  std::string name;
  /// What follows the name in the reference: "(owner, body, name?) -> TaskHandle".
  std::string form;
  /// What it does, for the reference, since its parameters have no C++ types to tell.
  std::string summary;
  /// A chunk that returns the value. The binding passes it a table of its own Lua C functions, such as `IsNull`.
  std::string source;
};

/// What the registry knows of a class or an enum.
class Class {
 public:
  struct Base {
    const Class* type;
    void* (*upcast)(void*);
  };
  struct Enumerator {
    std::string name;
    int64_t value;
  };

  explicit Class(const std::type_info& cppType);

  bool described() const { return described_; }
  /// "Vorn.Scene.MapTerrain" and "MapTerrain"; the C++ name until the class is described.
  const std::string& fullName() const { return fullName_; }
  const std::string& name() const { return name_; }
  /// Hidden from Lua.
  bool internal() const { return internal_; }
  bool isEnum() const { return isEnum_; }
  bool isObject() const { return toObject_ != nullptr; }
  /// Copied, rather than shared, on its way to and from scripts.
  bool isTriviallyCopyable() const { return triviallyCopyable_; }

  const std::vector<Base>& bases() const { return bases_; }
  bool IsA(const Class& base) const { return Distance(base) >= 0; }
  /// The number of steps up to `base`, or -1.
  int Distance(const Class& base) const;
  /// An instance's address as a `base`, or null.
  void* Upcast(void* address, const Class& base) const {
    return this == &base ? address : UpcastThroughBases(address, base);
  }
  Object* ToObject(void* address) const { return toObject_ ? toObject_(address) : nullptr; }

  /// The class's own, in the order described. Constructors are the static method "New".
  const std::vector<std::unique_ptr<Member>>& members() const { return members_; }
  /// Also looks in the bases.
  const Member* FindMember(std::string_view name) const;
  /// Those of the bases first.
  std::vector<const Member*> StoredMembers() const;

  /// Its static members written in Lua, which the binding adds to the class table.
  const std::vector<ScriptedMember>& scripted() const { return scripted_; }

  const std::vector<Enumerator>& enumerators() const { return enumerators_; }
  std::optional<int64_t> EnumValue(std::string_view name) const;
  /// The number's digits when no enumerator has it.
  std::string EnumName(int64_t value) const;

  bool constructible() const { return create_ != nullptr; }
  /// A default-constructed instance. Throws without a default constructor. Components come from `AddComponent`.
  Instance Create() const;
  /// The same for an Object that nobody owns yet.
  Object* CreateUnowned() const;

 private:
  friend class ClassBuilderBase;
  friend class Registry;

  void* UpcastThroughBases(void* address, const Class& base) const;
  void* Construct() const;

  std::string fullName_;
  std::string name_;
  bool described_ = false;
  bool internal_ = false;
  bool isEnum_ = false;
  bool triviallyCopyable_ = false;
  std::vector<Base> bases_;
  std::vector<std::unique_ptr<Member>> members_;
  std::vector<ScriptedMember> scripted_;
  std::vector<Enumerator> enumerators_;
  void* (*create_)() = nullptr;
  void (*destroy_)(void*) = nullptr;
  Object* (*toObject_)(void*) = nullptr;
};

/// By full or short name; null when there is none.
const Class* FindClass(std::string_view name);
/// In the order described.
const std::vector<const Class*>& AllClasses();
/// The globals that the binding defines, in the order described.
const std::vector<ScriptedMember>& ScriptedGlobals();

template <class Enum>
std::string EnumName(Enum value) {
  return ClassOf<Enum>().EnumName(static_cast<int64_t>(value));
}
template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
  const std::optional<int64_t> value = ClassOf<Enum>().EnumValue(name);
  return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

}  // namespace kelt::reflect
