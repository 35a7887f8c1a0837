/*
 * Moves C++ values on and off a Stack by choosing a Marshal specialisation at compile time, which
 * pairs a static type description with the conversions that the type supports. Scalars, text and
 * containers cross as plain values, and containers recurse through the Marshal of their elements.
 * A described class crosses as an Instance, and its Push decides between a copy, a guarded Object,
 * shared ownership and a borrowed address. Push, ToValue and FromValue are the entry points that
 * pick the specialisation, the last two by way of a temporary ValueStack.
 */
#pragma once

#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "platform/base/bytes.h"
#include "platform/reflect/stack.h"

namespace kelt {
class Json;
}

namespace kelt::reflect {

/// The record of a polymorphic instance's own class, or null when that is not described.
const Class* DescribedClass(const std::type_info& type);

namespace detail {

/// The most derived described class of an instance, and its address as that class.
template <class T>
Instance Identify(const T& instance) {
  // The address has to change together with the record. Under multiple inheritance a T may lie at
  // an offset inside the derived object, and dynamic_cast to a void pointer yields the start of
  // the whole object, which is what the derived record describes. When the derived class is not
  // described, T's record goes with the address as T, so the two still agree.
  if constexpr (std::is_polymorphic_v<T>) {
    if (typeid(instance) != typeid(T)) {
      if (const Class* type = DescribedClass(typeid(instance))) {
        return {type, const_cast<void*>(dynamic_cast<const void*>(&instance))};
      }
    }
  }
  return {&ClassOf<T>(), const_cast<T*>(&instance)};
}

template <class T>
concept MapLike = requires {
  typename T::mapped_type;
};
// Maps also have value_type, begin and size. Without the exclusion a map would match both
// container specialisations and the choice would be ambiguous.
template <class T>
concept ListLike = !MapLike<T> && requires(const T& list) {
  typename T::value_type;
  list.begin();
  list.size();
};

[[noreturn]] void FailCount(size_t expected);

}  // namespace detail

/// How a C++ type crosses a Stack: its `type`, `Read` and `Push`. This one serves described classes. A copy is made
/// when one is passed by value or const reference; see `PushReference` for the rest.
template <class T>
struct Marshal {
  // Reached when no specialisation matches, so an unsupported scalar stops the build here with a
  // readable message.
  static_assert(std::is_class_v<T>, "this type cannot cross the registry");
  using Described = T;
  // ClassOf<T> is stored as a function and not called, which lets the description be a
  // compile-time constant. The registry is first touched when someone calls record().
  static constexpr Type type{Kind::Instance, false, &ClassOf<T>};

  static T& Read(Stack& stack, int slot) { return *static_cast<T*>(stack.ReadInstance(slot, ClassOf<T>())); }

  static void Push(Stack& stack, const T& value) {
    if constexpr (std::is_base_of_v<Object, T> || !std::is_copy_constructible_v<T>) {
      PushReference(stack, value);
    } else if constexpr (std::is_trivially_copyable_v<T>) {
      stack.PushCopy(ClassOf<T>(), &value, sizeof(T));
    } else {
      // The shared_ptr<void> remembers how to delete a T, so the copy is destroyed correctly
      // although its type is erased. The record is T's own and not the result of Identify, because
      // copying a derived instance through a const T& leaves just a T.
      const std::shared_ptr<void> copy(new T(value));
      stack.PushInstance({&ClassOf<T>(), copy.get(), nullptr, copy});
    }
  }

  /// The instance itself. Unless it is an Object or knows its shared_ptr, it must last as long as the call's `self`,
  /// or for ever when there is none.
  static void PushReference(Stack& stack, const T& value) {
    Instance instance = detail::Identify(value);
    if constexpr (std::is_base_of_v<Object, T>) {
      instance.guard = Ref<Object>::FromLifeline(value.lifeline());
    } else if constexpr (requires { value.weak_from_this(); }) {
      // lock() gives null for an instance that no shared_ptr holds, such as a local or a plain
      // member. That is not an error: the instance then goes out as borrowed below.
      instance.owner = const_cast<T&>(value).weak_from_this().lock();
    }
    if (instance.guard.lifeline() || instance.owner) return stack.PushInstance(instance);
    stack.PushBorrowed(*instance.type, instance.address);
  }
};

template <class T>
using MarshalOf = Marshal<std::remove_cvref_t<T>>;

// Finds types that land in the primary template, whose alias it looks for, and an atomic of such a
// type, which inherits it. An unsupported scalar trips the static_assert above and does not simply
// yield false.
template <class T>
concept Described = requires {
  typename Marshal<T>::Described;
};

template <class T>
void Push(Stack& stack, const T& value) {
  // The const matters for string literals. "abc" deduces T as char[4], and const char[4] decays to
  // const char*, which has its own specialisation; without the const it would decay to char* and
  // be taken for a pointer to an instance.
  Marshal<std::decay_t<const T>>::Push(stack, value);
}

template <class T>
Value ToValue(const T& value) {
  ValueStack stack;
  Push(stack, value);
  return stack.Read(1);
}

/// Throws when the value does not fit.
template <class T>
T FromValue(const Value& value) {
  ValueStack stack;
  stack.Push(value);
  return Marshal<T>::Read(stack, 1);
}

template <>
struct Marshal<std::nullptr_t> {
  static constexpr Type type{Kind::Nil, true};
  static void Push(Stack& stack, std::nullptr_t) { stack.PushNil(); }
};

template <>
struct Marshal<bool> {
  static constexpr Type type{Kind::Bool};
  static bool Read(Stack& stack, int slot) { return stack.ReadBool(slot); }
  static void Push(Stack& stack, bool value) { stack.PushBool(value); }
};

template <std::integral T>
struct Marshal<T> {
  static constexpr Type type{Kind::Integer};
  static T Read(Stack& stack, int slot) {
    // The limits of a uint64_t do not fit the signed 64-bit integer that the stack holds, so
    // 64-bit types skip the range and are cast. The largest uint64_t is pushed as -1 and comes
    // back unchanged. Narrower types pass their limits along, 0 and 255 for a uint8_t.
    if constexpr (sizeof(T) == sizeof(int64_t)) {
      return static_cast<T>(stack.ReadInteger(slot));
    } else {
      return static_cast<T>(stack.ReadInteger(slot, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
  }
  static void Push(Stack& stack, T value) { stack.PushInteger(static_cast<int64_t>(value)); }
};

template <std::floating_point T>
struct Marshal<T> {
  static constexpr Type type{Kind::Number};
  static T Read(Stack& stack, int slot) { return static_cast<T>(stack.ReadNumber(slot)); }
  static void Push(Stack& stack, T value) { stack.PushNumber(value); }
};

/// Any integer passes, so that flags can be combined: check an enum from a script before indexing with it.
template <class T>
requires std::is_enum_v<T>
struct Marshal<T> {
  static constexpr Type type{Kind::Enum, false, &ClassOf<T>};
  static T Read(Stack& stack, int slot) { return static_cast<T>(stack.ReadEnum(slot, ClassOf<T>())); }
  static void Push(Stack& stack, T value) { stack.PushInteger(static_cast<int64_t>(value)); }
};

template <>
struct Marshal<std::string_view> {
  static constexpr Type type{Kind::String};
  static std::string_view Read(Stack& stack, int slot) { return stack.ReadString(slot); }
  static void Push(Stack& stack, std::string_view value) { stack.PushString(value); }
};

template <>
struct Marshal<std::string> : Marshal<std::string_view> {
  // Returns an owned copy, where the inherited Read would return a view of text that belongs to
  // someone else.
  static std::string Read(Stack& stack, int slot) { return std::string(stack.ReadString(slot)); }
};

template <>
struct Marshal<const char*> {
  static constexpr Type type{Kind::String};
  // There is no Read, so a const char* can be a result but not a parameter.
  static void Push(Stack& stack, const char* value) { value ? stack.PushCString(value) : stack.PushNil(); }
};

template <>
struct Marshal<ByteSpan> {
  static constexpr Type type{Kind::String};
  static ByteSpan Read(Stack& stack, int slot) { return AsBytes(stack.ReadString(slot)); }
  static void Push(Stack& stack, ByteSpan value) { stack.PushString(AsText(value)); }
};

template <>
struct Marshal<Bytes> : Marshal<ByteSpan> {
  static Bytes Read(Stack& stack, int slot) { return ToBytes(stack.ReadString(slot)); }
};

template <>
struct Marshal<Value> {
  static constexpr Type type{Kind::Any, true};
  static Value Read(Stack& stack, int slot) { return stack.Read(slot); }
  static void Push(Stack& stack, const Value& value) { stack.Push(value); }
};

template <>
struct Marshal<Rest> {
  static constexpr Type type{Kind::Rest, true};
  static Rest Read(Stack& stack, int slot);
  static void Push(Stack& stack, const Rest& rest);
};

/// As tables.
template <>
struct Marshal<Json> {
  static constexpr Type type{Kind::Any, true};
  static Json Read(Stack& stack, int slot);
  static void Push(Stack& stack, const Json& json);
};

template <class T>
struct Marshal<std::optional<T>> {
  static constexpr Type type{Marshal<T>::type.kind, true, Marshal<T>::type.record, Marshal<T>::type.element,
                             Marshal<T>::type.key};
  static std::optional<T> Read(Stack& stack, int slot) {
    // Nil is settled before T's Read sees it. An optional Ref therefore reads nil as an empty
    // optional, not as an optional that holds an empty Ref.
    if (stack.KindAt(slot) == Kind::Nil) return std::nullopt;
    return Marshal<T>::Read(stack, slot);
  }
  static void Push(Stack& stack, const std::optional<T>& value) {
    value ? Marshal<T>::Push(stack, *value) : stack.PushNil();
  }
};

template <class T>
struct Marshal<std::atomic<T>> : Marshal<T> {};

/// Takes nil and destroyed objects. Take a `T&` to have them refused.
template <class T>
struct Marshal<Ref<T>> {
  static constexpr Type type{Kind::Instance, true, &ClassOf<T>};
  static Ref<T> Read(Stack& stack, int slot) { return Ref<T>::FromLifeline(stack.ReadLifeline(slot, ClassOf<T>())); }
  // A Ref to a destroyed object tests false, so it is pushed as nil just like an empty one.
  static void Push(Stack& stack, const Ref<T>& ref) { ref ? Marshal<T>::PushReference(stack, *ref) : stack.PushNil(); }
};

template <class T>
struct Marshal<std::shared_ptr<T>> {
  using Plain = std::remove_const_t<T>;
  static constexpr Type type{Kind::Instance, true, &ClassOf<Plain>};
  static std::shared_ptr<T> Read(Stack& stack, int slot) {
    return std::static_pointer_cast<T>(stack.ReadShared(slot, ClassOf<Plain>()));
  }
  static void Push(Stack& stack, const std::shared_ptr<T>& pointer) {
    if (!pointer) return stack.PushNil();
    Instance instance = detail::Identify<Plain>(*pointer);
    // Sharing the caller's ownership keeps the instance alive for as long as the pushed value
    // holds it. Constness is dropped, as the record is that of the plain class.
    instance.owner = std::const_pointer_cast<Plain>(pointer);
    stack.PushInstance(instance);
  }
};

/// A pointer that was read is good for the call only.
template <class T>
struct Marshal<T*> {
  using Plain = std::remove_const_t<T>;
  static constexpr Type type{Kind::Instance, true, &ClassOf<Plain>};
  static T* Read(Stack& stack, int slot) {
    // Takes the address of what the plain type's Read returns, which works because described
    // classes are read by reference. A pointer to a scalar would not compile.
    return stack.KindAt(slot) == Kind::Nil ? nullptr : &Marshal<Plain>::Read(stack, slot);
  }
  static void Push(Stack& stack, T* pointer) {
    pointer ? Marshal<Plain>::PushReference(stack, *pointer) : stack.PushNil();
  }
};

/// Vectors, arrays, sets and, as results, spans.
template <detail::ListLike T>
struct Marshal<T> {
  using Element = Marshal<std::remove_const_t<typename T::value_type>>;
  static constexpr Type type{Kind::List, false, nullptr, &Element::type};

  static T Read(Stack& stack, int slot) {
    T list{};
    if constexpr (requires { list.clear(); }) {
      // Inserting at end() suits both kinds of growing container: a vector appends, while a set
      // treats the position as a hint and drops duplicates.
      stack.ForEachElement(slot, [&](int element) { list.insert(list.end(), Element::Read(stack, element)); });
    } else {
      size_t count = 0;
      stack.ForEachElement(slot, [&](int element) {
        // Surplus elements are counted but not stored, which keeps the write in bounds and still
        // lets the check below see the true length. An array of 16 accepts neither 15 nor 17
        // elements.
        if (count < list.size()) list[count] = Element::Read(stack, element);
        ++count;
      });
      if (count != list.size()) detail::FailCount(list.size());
    }
    return list;
  }
  static void Push(Stack& stack, const T& list) {
    // The iterator lives across calls of the callback, which pushes one element per call, so the
    // callback must not run more than size() times.
    auto next = list.begin();
    stack.PushList(list.size(), [&](Stack& target) { Element::Push(target, *next++); });
  }
};

template <detail::MapLike T>
struct Marshal<T> {
  using Key = Marshal<typename T::key_type>;
  using Element = Marshal<typename T::mapped_type>;
  static constexpr Type type{Kind::Map, false, nullptr, &Element::type, &Key::type};

  static T Read(Stack& stack, int slot) {
    T map;
    // An entry's value sits in the slot after its key. If two keys convert to the same C++ key,
    // the one visited later wins.
    stack.ForEachEntry(slot,
                       [&](int key) { map.insert_or_assign(Key::Read(stack, key), Element::Read(stack, key + 1)); });
    return map;
  }
  static void Push(Stack& stack, const T& map) {
    auto next = map.begin();
    stack.PushMap(map.size(), [&](Stack& target) {
      // Key first, then value, matching the slot order that Read expects. The iterator may advance
      // only after both are pushed.
      Key::Push(target, next->first);
      Element::Push(target, next->second);
      ++next;
    });
  }
};

}  // namespace kelt::reflect
