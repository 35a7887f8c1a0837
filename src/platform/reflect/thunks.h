/*
 * Turns methods, functions, captureless lambdas and pointers to fields or variables into Bindings
 * that all run through one signature. Templates fix the types while compiling; the target itself
 * is stored as raw bytes, and the matching thunk turns it back. A call reads its arguments from
 * the Stack in order, clears `stack.argument`, runs the target, then pushes the result followed by
 * the output parameters. The Signature is built from the same type lists, so it describes the same
 * slots that the thunk uses.
 */
#pragma once

// Generates the calls behind the registry's members. Only registry.h needs this.

#include <array>
#include <cstring>
#include <tuple>
#include <utility>

#include "platform/reflect/class.h"
#include "platform/reflect/function.h"

namespace kelt::reflect::detail {

// The array has static storage, so the spans in a Signature can point into it for good.
template <class... T>
struct TypeList {
  static constexpr std::array<const Type*, sizeof...(T)> types{&MarshalOf<T>::type...};

  // Joins two lists. It is used inside decltype, where fold expressions chain many lists into one.
  template <class... U>
  constexpr TypeList<T..., U...> operator+(TypeList<U...>) const {
    return {};
  }
};

// The script's view of a return type: void gives no results, a tuple or pair gives one for each
// part, and anything else gives one.
template <class R>
struct Results {
  using List = TypeList<std::decay_t<R>>;
};
template <>
struct Results<void> {
  using List = TypeList<>;
};
template <class... T>
struct Results<std::tuple<T...>> {
  using List = TypeList<T...>;
};
template <class A, class B>
struct Results<std::pair<A, B>> {
  using List = TypeList<A, B>;
};

/// A mutable reference is an output, unless it refers to an instance with an identity.
template <class P>
constexpr bool kIsOutput = false;
// Trivial copyability decides about identity. int& and a reference to a plain described struct are
// outputs; const int& and a reference to a described class with a nontrivial copy are inputs.
template <class T>
constexpr bool kIsOutput<T&> = !std::is_const_v<T> && (!Described<std::remove_const_t<T>> ||
                                                       (std::is_trivially_copyable_v<T> && !std::is_empty_v<T>));

/// Marks the parameter that a member is called on, which is never an output.
template <class T>
struct Self {};

template <class P>
struct Passing {
  using Plain = std::remove_cvref_t<P>;
  static constexpr bool output = kIsOutput<P>;
};
// Written as a T&, a trivially copyable receiver would count as an output and take no slot. Self
// keeps it an input.
template <class T>
struct Passing<Self<T>> {
  using Plain = T;
  static constexpr bool output = false;
};

// Index makes each instantiation a different type. A thunk inherits from all its arguments, and
// two int parameters would otherwise name the same base twice.
template <size_t Index, class P, bool = Passing<P>::output>
struct Argument {
  using Plain = typename Passing<P>::Plain;
  using Held = decltype(Marshal<Plain>::Read(std::declval<Stack&>(), 0));

  // The slot is stored before Read starts, so an error thrown while reading can name it.
  Argument(Stack& stack, int slot) : value(Marshal<Plain>::Read(stack, stack.argument = slot)) {}
  // If Read gives a reference, this is that reference; if it gives a value, the call may move from
  // it. Pass is therefore meant for a single use.
  Held&& Pass() { return static_cast<Held&&>(value); }
  void PushOutput(Stack&) {}

  Held value;
};
// An output reads nothing from the stack. The target writes through a reference to `value`, which
// is pushed after the call; a target that leaves it alone yields zero or an empty value.
template <size_t Index, class P>
struct Argument<Index, P, true> {
  Argument(Stack&, int) {}
  P Pass() { return value; }
  void PushOutput(Stack& stack) { Push(stack, value); }

  std::remove_cvref_t<P> value{};
};

[[noreturn]] void FailIndex(int64_t index, size_t size);

// Gives a container type the untyped functions that ContainerAccess asks for. Each casts the
// pointer back to T, so a table may only be used with a container of exactly that type.
template <class T>
struct ViewOf {
  static size_t Size(const void* container) { return static_cast<const T*>(container)->size(); }
  static void PushCopy(Stack& stack, const void* container) { Push(stack, *static_cast<const T*>(container)); }

  static void PushElement(Stack& stack, const void* container, int keySlot) {
    const T& items = *static_cast<const T*>(container);
    if constexpr (MapLike<T>) {
      const auto found = items.find(Marshal<T>::Key::Read(stack, keySlot));
      found == items.end() ? stack.PushNil() : Marshal<T>::Element::Push(stack, found->second);
    } else {
      // Scripts count from 1, so key 1 is index 0. Key 0 wraps to the largest size_t, fails the
      // comparison below and gives nil, as does a key past the end.
      const size_t index = static_cast<size_t>(stack.ReadInteger(keySlot)) - 1;
      index < items.size() ? Marshal<T>::Element::Push(stack, items[index]) : stack.PushNil();
    }
  }

  // nil removes a map's entry and a list's last element; one past the end appends.
  static void SetElement(Stack& stack, void* container, int keySlot, int valueSlot) {
    T& items = *static_cast<T*>(container);
    const bool isNil = stack.KindAt(valueSlot) == Kind::Nil;
    if constexpr (MapLike<T>) {
      typename T::key_type key = Marshal<T>::Key::Read(stack, keySlot);
      // Erasing a key that is not there does nothing.
      if (isNil) return static_cast<void>(items.erase(key));
      items.insert_or_assign(std::move(key), Marshal<T>::Element::Read(stack, valueSlot));
    } else {
      const int64_t position = stack.ReadInteger(keySlot);
      const size_t index = static_cast<size_t>(position) - 1;
      // An index equal to the size is allowed, for appending. Position 0 wraps to a huge index and
      // is refused; the signed position is kept for the message.
      if (index > items.size()) FailIndex(position, items.size());
      // With three elements, nil at 3 removes the last and nil at 4 does nothing. Nil at 1 or 2
      // goes on to the element's own Read.
      if (isNil && index + 1 >= items.size()) return index < items.size() ? items.pop_back() : void();
      // Read before the list changes, so a value that does not fit leaves the list as it was.
      typename T::value_type element = Marshal<T>::Element::Read(stack, valueSlot);
      index == items.size() ? items.push_back(std::move(element)) : void(items[index] = std::move(element));
    }
  }

  static constexpr ContainerAccess access{&Size, &PushCopy, &PushElement, &SetElement};
};

// SetElement needs both indexing and pop_back, so a std::array, for one, is not viewable.
template <class T>
concept Viewable = MapLike<T> ||(Marshal<T>::type.kind == Kind::List && requires(T & list) {
  list[0];
  list.pop_back();
});

/// A mutable reference is handed over live: an instance as itself, a container as a view. All else is copied.
template <class R>
void PushResult(Stack& stack, R&& result) {
  using T = std::remove_cvref_t<R>;
  // R is deduced as T& only for a mutable lvalue. A const reference or a temporary is not live.
  constexpr bool live = std::is_same_v<R, T&>;
  // True for tuples and pairs alone, whose Results differ from a list of one. Their parts are
  // pushed one by one as copies, never live.
  if constexpr (!std::is_same_v<typename Results<T>::List, TypeList<std::decay_t<T>>>) {
    std::apply([&](const auto&... each) { (Push(stack, each), ...); }, result);
  } else if constexpr (live && Described<T>) {
    Marshal<T>::PushReference(stack, result);
  } else if constexpr (live && Viewable<T>) {
    // The view is given the container's address, so the container must outlive the view.
    stack.PushView(ViewOf<T>::access, &result);
  } else {
    static_assert(!Described<T> || std::is_reference_v<R> || std::is_copy_constructible_v<T>, "return a shared_ptr");
    Push(stack, result);
  }
}

// Target must be the very type that MakeBinding stored, as the bytes do not tell.
template <class Target>
Target TargetOf(const Callable& callable) {
  Target target;
  std::memcpy(&target, callable.target, sizeof target);
  return target;
}

template <class Target, class Receiver, class... Args>
requires std::is_member_function_pointer_v<Target>
decltype(auto) CallTarget(Target target, Receiver& self, Args&&... args) {
  return (self.*target)(static_cast<Args&&>(args)...);
}
// Also serves lambdas that take the instance as their first parameter: the receiver is then an
// ordinary argument.
template <class Target, class... Args>
decltype(auto) CallTarget(Target* target, Args&&... args) {
  return target(static_cast<Args&&>(args)...);
}

template <class Inputs, class Outputs, bool HasSelf>
inline constexpr Signature kSignature{Inputs::types, Outputs::types, HasSelf};

template <bool Wanted, class P>
using ListIf = std::conditional_t<Passing<P>::output == Wanted, TypeList<typename Passing<P>::Plain>, TypeList<>>;

template <class Target, bool HasSelf, class R, class Indices, class... P>
struct CallThunk;

template <class Target, bool HasSelf, class R, size_t... I, class... P>
struct CallThunk<Target, HasSelf, R, std::index_sequence<I...>, P...> {
  // One base for each parameter, so a parameter's value is reached by a cast to its Argument type.
  struct Arguments : Argument<I, P>... {};

  // Outputs take no slot.
  template <size_t Index>
  static constexpr int kSlot = (1 + ... + (I < Index && !Passing<P>::output));

  static void Run(Stack& stack, const Callable& callable) {
    // Braces run the constructors from left to right, which the arguments of a plain call would
    // not guarantee. For (Self<T>, int, float&, bool) the slots are 1, 2, 3, 3: the float& ignores
    // its number and leaves it to the bool. `args` lives until the end of Run, so a result that
    // refers to an argument is still valid when it is pushed.
    [[maybe_unused]] Arguments args{{stack, kSlot<I>}...};
    stack.argument = 0;
    if constexpr (std::is_void_v<R>) {
      CallTarget(TargetOf<Target>(callable), static_cast<Argument<I, P>&>(args).Pass()...);
    } else {
      PushResult(stack, CallTarget(TargetOf<Target>(callable), static_cast<Argument<I, P>&>(args).Pass()...));
    }
    (static_cast<Argument<I, P>&>(args).PushOutput(stack), ...);
  }

  using Inputs = decltype((TypeList<>{} + ... + ListIf<false, P>{}));
  using Outputs = decltype((typename Results<std::remove_cvref_t<R>>::List{} + ... + ListIf<true, P>{}));
  // For bool(int, float&) the inputs are {int} and the outputs {bool, float}, in the order that
  // Run pushes them.
  static constexpr const Signature* signature = &kSignature<Inputs, Outputs, HasSelf>;
};

/// A Callable before its defaults: plain data, so that a description compiles to little code.
struct Binding {
  // Null when there is nothing to call, as for the setter of a const field.
  void (*thunk)(Stack&, const Callable&) = nullptr;
  const Signature* signature = nullptr;
  alignas(void*) unsigned char target[sizeof(Callable::target)] = {};
  // Points into a Defaulted, which has to outlive the Binding.
  const std::vector<Value>* defaults = nullptr;
};

template <class Target>
Binding MakeBinding(void (*thunk)(Stack&, const Callable&), const Signature* signature, Target target) {
  // Pointers to member functions are often larger than ordinary pointers, so the room is checked
  // for each target type.
  static_assert(sizeof target <= sizeof(Binding::target));
  Binding binding{thunk, signature};
  std::memcpy(binding.target, &target, sizeof target);
  return binding;
}

template <bool HasSelf, class R, class... P, class Target>
Binding BindCall(Target target) {
  using Thunk = CallThunk<Target, HasSelf, R, std::index_sequence_for<P...>, P...>;
  return MakeBinding(&Thunk::Run, Thunk::signature, target);
}

template <class Target>
struct Defaulted {
  Target target;
  std::vector<Value> defaults;
};

/// Binds functions and fields as members of T.
template <class T>
struct Binder {
  // Owner may be a base of T. The receiver is still read as a T, and the call converts it.
  template <class R, class Owner, class... P>
  static Binding Call(R (Owner::*method)(P...)) {
    return BindCall<true, R, Self<T>, P...>(method);
  }
  template <class R, class Owner, class... P>
  static Binding Call(R (Owner::*method)(P...) const) {
    return BindCall<true, R, Self<T>, P...>(method);
  }
  template <class R, class... P>
  static Binding Call(R (*function)(P...)) {
    return BindCall<false, R, P...>(function);
  }
  // The unary plus turns a lambda into a function pointer. This compiles only without captures, so
  // there is no state to store.
  template <class Lambda>
  requires std::is_class_v<Lambda>
  static Binding Call(const Lambda& lambda) { return FromLambda(+lambda); }
  template <class Target>
  static Binding Call(const Defaulted<Target>& defaulted) {
    Binding binding = Call(defaulted.target);
    binding.defaults = &defaulted.defaults;
    return binding;
  }

  template <class R>
  static Binding FromLambda(R (*function)()) {
    return Call(function);
  }
  // A lambda that starts with T& or const T& becomes a member called on an instance. A plain
  // function given to Call is not treated this way: its first parameter stays an ordinary one.
  template <class R, class First, class... P>
  static Binding FromLambda(R (*function)(First, P...)) {
    if constexpr (std::is_same_v<First, T&> || std::is_same_v<First, const T&>) {
      return BindCall<true, R, Self<T>, P...>(function);
    } else {
      return Call(function);
    }
  }

  template <class Pointer>
  struct FieldThunk {
    static constexpr bool hasSelf = std::is_member_pointer_v<Pointer>;

    // Gives a reference to the field inside the instance in slot 1, or to the variable itself when
    // there is no instance.
    static auto& Locate(Stack& stack, const Callable& callable) {
      if constexpr (hasSelf) {
        return Marshal<T>::Read(stack, stack.argument = 1).*TargetOf<Pointer>(callable);
      } else {
        return *TargetOf<Pointer>(callable);
      }
    }
    using Field = std::remove_reference_t<decltype(Locate(std::declval<Stack&>(), std::declval<Callable&>()))>;
    using Selves = std::conditional_t<hasSelf, TypeList<T>, TypeList<>>;
    using Held = TypeList<std::decay_t<Field>>;

    template <bool Live>
    static void Get(Stack& stack, const Callable& callable) {
      Field& field = Locate(stack, callable);
      stack.argument = 0;
      // Trivially copyable fields are copied even when Live, so changing what a script got does
      // not change the field.
      if constexpr (Live && !std::is_trivially_copyable_v<Field>) {
        PushResult(stack, field);
      } else {
        Push(stack, field);
      }
    }
    static void Set(Stack& stack, const Callable& callable) {
      Field& field = Locate(stack, callable);
      // The value follows the instance, if there is one. A failing read throws before the
      // assignment, so the field keeps its old value.
      field = Marshal<Field>::Read(stack, stack.argument = hasSelf ? 2 : 1);
      stack.argument = 0;
    }
  };

  template <bool Live, class Pointer>
  static Binding FieldGetter(Pointer field) {
    using Thunk = FieldThunk<Pointer>;
    return MakeBinding(&Thunk::template Get<Live>,
                       &kSignature<typename Thunk::Selves, typename Thunk::Held, Thunk::hasSelf>, field);
  }
  template <class Pointer>
  static Binding FieldSetter(Pointer field) {
    using Thunk = FieldThunk<Pointer>;
    using Field = typename Thunk::Field;
    // Set could not assign to such a field, so the Binding stays empty and its thunk null.
    if constexpr (std::is_const_v<Field> || (Described<std::decay_t<Field>> && !std::is_copy_assignable_v<Field>)) {
      return {};
    } else {
      using Inputs = decltype(typename Thunk::Selves{} + typename Thunk::Held{});
      return MakeBinding(&Thunk::Set, &kSignature<Inputs, TypeList<>, Thunk::hasSelf>, field);
    }
  }

  template <class Getter>
  static Binding Read(const Getter& getter) {
    // A function pointer is a pointer too and has to be told apart from a pointer to a variable.
    if constexpr (std::is_member_object_pointer_v<Getter> ||
                  (std::is_pointer_v<Getter> && !std::is_function_v<std::remove_pointer_t<Getter>>)) {
      return FieldGetter<false>(getter);
    } else {
      return Call(getter);
    }
  }
};

}  // namespace kelt::reflect::detail
