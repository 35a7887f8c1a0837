#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/base/event.h"
#include "platform/reflect/thunks.h"

namespace kelt {

/// Picks one overload by its parameters: `Overload<Vector3, int>(&MapTerrain::Raycast)`.
template <class... P>
struct OverloadPicker {
  template <class R, class Owner>
  constexpr auto operator()(R (Owner::*method)(P...)) const {
    return method;
  }
  template <class R, class Owner>
  constexpr auto operator()(R (Owner::*method)(P...) const) const {
    return method;
  }
  template <class R>
  constexpr auto operator()(R (*function)(P...)) const {
    return function;
  }
};
template <class... P>
inline constexpr OverloadPicker<P...> Overload;

/// Gives values to the last parameters, for callers that leave them out: `WithDefaults(&Transform::SetParent, true)`.
template <class Target, class... Defaults>
reflect::detail::Defaulted<Target> WithDefaults(Target target, const Defaults&... defaults) {
  return {target, {reflect::ToValue(defaults)...}};
}

}  // namespace kelt

namespace kelt::reflect {

/// The part of ClassBuilder that does not depend on the class.
class ClassBuilderBase {
 protected:
  struct Operations {
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    Object* (*toObject)(void*) = nullptr;
    bool triviallyCopyable = false;
  };

  explicit ClassBuilderBase(Class& record) : record_(&record) {}

  void Begin(std::string_view fullName, std::initializer_list<Class::Base> bases, const Operations& operations);
  void AddMethod(std::string_view name, std::initializer_list<detail::Binding> overloads);
  void AddData(std::string_view name, Member::Sort sort, bool stored, const detail::Binding& getter,
               const detail::Binding& setter);
  void AddConstant(std::string_view name, const Type& type, Value value);
  void SetFormerName(std::string_view name);
  void AddScripted(ScriptedMember member);
  void HideTheRest();

 private:
  Member& Add(std::string_view name, Member::Sort sort, bool isStatic);

  Class* record_;
  bool internal_ = false;
};

/// Describes the members of T, each from its C++ signature.
///
/// A function may be a member, a static or free function, or a lambda without captures. A lambda whose first parameter
/// is `T&` or `const T&` is an instance member; any other function is static. For what can be passed, see marshal.h:
///  - `Ref<U>`, `shared_ptr<U>`, `U*`, `optional<U>` and `std::function` take nil; `U&` refuses it.
///  - A tuple or pair result, and a mutable reference to a number, string, container or vector, are extra results.
///  - A mutable reference as a result is live: the instance itself, or a view of the container.
///  - "__add", "__sub", "__mul", "__div", "__unm", "__eq", "__lt", "__le" and "ToString" serve Lua's operators.
template <class T>
class ClassBuilder : ClassBuilderBase {
 public:
  /// `T.New(args...)`. May be given several times.
  template <class... Args>
  ClassBuilder& Constructor() {
    return Method(
        "New", +[](Args... args) {
          if constexpr (std::is_base_of_v<Object, T>) {
            return New<T>(static_cast<Args&&>(args)...);
          } else if constexpr (std::is_trivially_copyable_v<T>) {
            return T(static_cast<Args&&>(args)...);
          } else {
            return std::shared_ptr<T>(new T(static_cast<Args&&>(args)...));
          }
        });
  }

  /// One or more overloads. Giving a name again adds to them.
  template <class... Targets>
  ClassBuilder& Method(std::string_view name, const Targets&... overloads) {
    AddMethod(name, {Binder::Call(overloads)...});
    return *this;
  }

  /// A data member or a static variable that scripts read and write. A container or record is live; something
  /// trivially copyable, such as a Vector3, is copied.
  template <class Pointer>
  ClassBuilder& Field(std::string_view name, Pointer field) {
    AddData(name, Member::Sort::Field, false, Binder::template FieldGetter<true>(field), Binder::FieldSetter(field));
    return *this;
  }

  /// Read-only without a setter. The getter may be a data member.
  template <class Getter>
  ClassBuilder& Property(std::string_view name, Getter getter) {
    AddData(name, Member::Sort::Property, false, Binder::Read(getter), {});
    return *this;
  }
  template <class Getter, class Setter>
  ClassBuilder& Property(std::string_view name, Getter getter, Setter setter) {
    AddData(name, Member::Sort::Property, false, Binder::Read(getter), Binder::Call(setter));
    return *this;
  }

  /// A field or property that templates and JSON also set, and that `Instantiate` copies, in the order described. A
  /// component's stored setters run before `OnCreate`, and also on templates.
  template <class Pointer>
  ClassBuilder& Stored(std::string_view name, Pointer field) {
    AddData(name, Member::Sort::Field, true, Binder::template FieldGetter<true>(field), Binder::FieldSetter(field));
    return *this;
  }
  template <class Getter, class Setter>
  ClassBuilder& Stored(std::string_view name, Getter getter, Setter setter) {
    AddData(name, Member::Sort::Property, true, Binder::Read(getter), Binder::Call(setter));
    return *this;
  }
  /// Lets files go on using an earlier name of the member described last.
  ClassBuilder& FormerName(std::string_view name) {
    SetFormerName(name);
    return *this;
  }

  template <class V>
  ClassBuilder& Constant(std::string_view name, const V& value) {
    AddConstant(name, Marshal<std::decay_t<const V>>::type, ToValue(value));
    return *this;
  }

  /// A kelt::Event, as a data member, a static variable or a function that returns a reference to one. Scripts call its
  /// `Add(f)`, `Remove(f)` and `Clear()`.
  template <class Source>
  ClassBuilder& Event(std::string_view name, Source source);

  /// A static member written in Lua; see ScriptedMember.
  ClassBuilder& Scripted(std::string_view name, std::string_view form, std::string_view summary,
                         std::string_view source) {
    AddScripted({std::string(name), std::string(form), std::string(summary), std::string(source)});
    return *this;
  }

  /// Hides the members described from here on from Lua, but not from the reflection bridge, settings, messages or
  /// templates. Given first, it hides the class.
  ClassBuilder& Internal() {
    HideTheRest();
    return *this;
  }

 private:
  friend class Registry;
  template <class>
  friend class ClassBuilder;
  using Binder = detail::Binder<T>;

  ClassBuilder() : ClassBuilderBase(ClassOf<T>()) {}

  template <class... Bases>
  void Begin(std::string_view fullName) {
    Operations operations{.triviallyCopyable = std::is_trivially_copyable_v<T>};
    if constexpr (std::is_default_constructible_v<T>) operations.create = []() -> void* { return new T(); };
    if constexpr (std::is_base_of_v<Object, T>) {
      operations.toObject = [](void* address) -> Object* { return static_cast<T*>(address); };
    } else if constexpr (std::is_destructible_v<T> && !std::is_abstract_v<T>) {
      // Spelled out, since this is exactly the class that `create` made, whether or not its destructor is virtual.
      operations.destroy = [](void* address) {
        static_cast<T*>(address)->T::~T();
        ::operator delete(address);
      };
    }
    ClassBuilderBase::Begin(
        fullName,
        {Class::Base{&ClassOf<Bases>(),
                     [](void* address) -> void* { return static_cast<Bases*>(static_cast<T*>(address)); }}...},
        operations);
  }

  template <class... Args>
  static void DescribeEvent(kelt::Event<Args...>*) {
    using Listeners = kelt::Event<Args...>;
    if (!ClassOf<Listeners>().members().empty()) return;
    ClassBuilder<Listeners> listeners;
    listeners.template Begin<>({});
    listeners
        .Method("Add",
                [](Listeners& event, const Function& listener) {
                  if (!listener) return;
                  event.Add(listener.identity(), detail::ScriptCallback<void, Args...>{listener},
                            listener.script()->lifetime());
                })
        .Method("Remove",
                [](Listeners& event, const Function& listener) {
                  if (listener) event.Remove(listener.identity());
                })
        .Method("Clear", &Listeners::Clear);
  }
};

template <class T>
template <class Source>
ClassBuilder<T>& ClassBuilder<T>::Event(std::string_view name, Source source) {
  if constexpr (std::is_invocable_v<Source, T&>) {
    DescribeEvent(static_cast<std::remove_reference_t<std::invoke_result_t<Source, T&>>*>(nullptr));
  } else if constexpr (std::is_invocable_v<Source>) {
    DescribeEvent(static_cast<std::remove_reference_t<std::invoke_result_t<Source>>*>(nullptr));
  } else {
    DescribeEvent(source);
  }
  AddData(name, Member::Sort::Event, false, Binder::Read(source), {});
  return *this;
}

/// The one description of every class, which the Lua binding, the reflection bridge, templates, cloning and settings
/// all read.
class Registry {
 public:
  static Registry& instance();

  /// `types.Class<Camera, Component>("Camera")`: the class, its described bases, and its name with any namespace. Lua
  /// finds it there and, unless another class took it first, under its short name. Private members can be described by
  /// a friend.
  template <class T, class... Bases>
  ClassBuilder<T> Class(std::string_view fullName) {
    static_assert(sizeof...(Bases) > 0 || std::is_same_v<T, Object> || !std::is_base_of_v<Object, T>,
                  "name the base: Component, Asset or the like");
    ClassBuilder<T> builder;
    builder.template Begin<Bases...>(fullName);
    return builder;
  }

  /// A global function or value written in Lua; see ScriptedMember.
  void Global(std::string_view name, std::string_view form, std::string_view summary, std::string_view source);

  /// `types.Enum<Language>("Language", {{"CN", Language::CN}, ...})`.
  template <class T>
  void Enum(std::string_view fullName, std::initializer_list<std::pair<std::string_view, T>> enumerators) {
    reflect::Class& record = BeginEnum(ClassOf<T>(), fullName);
    for (const auto& [name, value] : enumerators) AddEnumerator(record, name, static_cast<int64_t>(value));
  }
  /// The same from a table of (name, value) rows.
  template <class T, class Rows>
  void EnumFromRows(std::string_view fullName, const Rows& rows) {
    reflect::Class& record = BeginEnum(ClassOf<T>(), fullName);
    for (const auto& [name, value] : rows) AddEnumerator(record, name, static_cast<int64_t>(value));
  }

 private:
  friend class ClassBuilderBase;

  Registry() = default;
  static void Publish(reflect::Class& record, std::string_view fullName);
  static reflect::Class& BeginEnum(reflect::Class& record, std::string_view fullName);
  static void AddEnumerator(reflect::Class& record, std::string_view name, int64_t value);
};

}  // namespace kelt::reflect
