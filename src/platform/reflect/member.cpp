/*
 * Chooses, calls and explains registered members. Member::Call scores the overloads against the
 * arguments on the stack, and Callable::Call then evens out the argument count, fills in defaults
 * and runs the thunk. Invoke, Get and Set are the C++ way in: they build a ValueStack, make the
 * call through CallFromCpp and turn a failure into an Error naming the member and, where known,
 * the argument. Slots count from 1, with self in the first when there is one.
 */
#include <algorithm>

#include "platform/reflect/class.h"

namespace kelt::reflect {
namespace {

// How well a value suits a parameter. Overloads are ranked by the sum.
constexpr int kUnfit = -1;
constexpr int kCoerced = 1;
constexpr int kLoose = 2;
constexpr int kClose = 16;
constexpr int kExact = 32;

// Judges by kind and not by value: a string scores as coerced whether or not it spells a number,
// and reading it later settles that.
int FitNumber(const Stack& stack, int slot, int asInteger, int asNumber) {
  switch (stack.KindAt(slot)) {
    case Kind::Integer:
      return asInteger;
    case Kind::Number:
      return asNumber;
    case Kind::String:
      return kCoerced;
    default:
      return kUnfit;
  }
}

int FitInstance(const Stack& stack, int slot, const Class& wanted) {
  if (const Class* given = stack.ClassAt(slot)) {
    const int distance = given->Distance(wanted);
    // A nearer base scores higher: the class itself gets 32, a base three steps up 29. The floor
    // of 16 keeps even a remote base ahead of loose matches.
    return distance < 0 ? kUnfit : std::max(kExact - distance, kClose);
  }
  // A table may stand in for a described value class that can be constructed, but not for an
  // Object. It ranks low, so an overload that wants a real list wins.
  const bool isRecord = stack.KindAt(slot) == Kind::List && !wanted.isObject() && wanted.constructible();
  return isRecord ? kLoose : kUnfit;
}

int Fit(const Stack& stack, int slot, const Type& type) {
  const Kind given = stack.KindAt(slot);
  if (given == Kind::Nil) return type.nullable ? kLoose : (type.kind == Kind::Bool ? kCoerced : kUnfit);
  switch (type.kind) {
    case Kind::Integer:
      return FitNumber(stack, slot, kExact, kLoose);
    case Kind::Enum:
      // One below an integer parameter, so that an integer prefers an integer overload to an enum
      // one, 32 against 31.
      return FitNumber(stack, slot, kExact - 1, kUnfit);
    case Kind::Number:
      return FitNumber(stack, slot, kClose, kExact);
    case Kind::String:
      return given == Kind::String ? kExact : FitNumber(stack, slot, kCoerced, kCoerced);
    case Kind::Instance:
      return FitInstance(stack, slot, type.record());
    case Kind::Map:
      // A table on the stack reports itself as a List, even when the parameter is a map. List and
      // map overloads therefore tie, and the one declared first is chosen.
      return given == Kind::List ? kExact : kUnfit;
    case Kind::Any:
    case Kind::Rest:
      // Ranks a catch-all above loose matches but below close and exact ones.
      return kLoose + 1;
    default:
      return given == type.kind ? kExact : kUnfit;
  }
}

int Arity(const Callable& callable) { return static_cast<int>(callable.signature->parameters.size()); }

bool TakesRest(const Callable& callable) {
  return Arity(callable) > 0 && callable.signature->parameters.back()->kind == Kind::Rest;
}

// Nils at the end count as left out.
int CountGiven(const Stack& stack, int atLeast) {
  int count = stack.Top();
  while (count > atLeast && stack.KindAt(count) == Kind::Nil) --count;
  return count;
}

int Fit(const Stack& stack, const Callable& callable) {
  const int arity = Arity(callable);
  const int given = CountGiven(stack, arity);
  if (given > arity && !TakesRest(callable)) return kUnfit;
  const int required = arity - static_cast<int>(callable.defaults.size());
  int total = 0;
  for (int slot = 1; slot <= arity; ++slot) {
    // A nil where a default exists is acceptable but earns no points.
    if (slot > required && stack.KindAt(slot) == Kind::Nil) continue;
    const int fit = Fit(stack, slot, *callable.signature->parameters[slot - 1]);
    if (fit == kUnfit) return kUnfit;
    // A missing argument must still be allowed to be nil, yet adds nothing to the score.
    if (slot <= given) total += fit;
  }
  // Among equal fits, the overload that leaves fewest parameters out.
  constexpr int kMostParameters = 32;
  // Scaling by 32 makes the count difference a mere tie-break. One number passed to (float) scores
  // 33 * 32 = 1056, and to (float, float = 0) 1055, so the first wins. Adding 1 keeps a match
  // without points above kUnfit.
  return (total + 1) * kMostParameters - std::abs(arity - stack.Top());
}

std::string DescribeArguments(const Stack& stack) {
  std::string list;
  for (int slot = 1; slot <= stack.Top(); ++slot) {
    const Class* const type = stack.ClassAt(slot);
    list += (slot > 1 ? ", " : "") + (type ? type->name() : Type{stack.KindAt(slot)}.Name());
  }
  return list;
}

std::string NameArgument(const Member& member, const Stack& stack, int slot) {
  if (stack.hasSelf && slot == 1) return "self";
  if (member.sort != Member::Sort::Method) return "value";
  return fmt::format("argument {}", slot - stack.hasSelf);
}

// A Ref parameter lets nil in. When the member then trips over it, this finds the likely culprit.
int FindNullArgument(const Member& member, Stack& stack) {
  const Callable* const callable = member.sort == Member::Sort::Method ? member.Choose(stack) : nullptr;
  for (int slot = 1; callable && slot <= Arity(*callable); ++slot) {
    if (callable->signature->parameters[slot - 1]->kind != Kind::Instance) continue;
    const Value value = stack.Read(slot);
    if (value.IsNil() || (value.If<Instance>() && !value.If<Instance>()->alive())) return slot;
  }
  return 0;
}

template <class Call>
Value CallFromCpp(const Member& member, const Value& self, std::vector<Value> arguments, Call call) {
  if (!self.IsNil() && !member.isStatic) arguments.insert(arguments.begin(), self);
  ValueStack stack(std::move(arguments));
  try {
    const int results = call(stack);
    // Results lie on top of the stack and only the first is returned: with 5 slots and 2 results,
    // that is slot 4.
    return results > 0 ? stack.Read(stack.Top() - results + 1) : Value();
  } catch (const std::exception& error) {
    throw Error(member.Explain(error, stack));
  }
}

}  // namespace

int Callable::Call(Stack& stack) const {
  const int arity = Arity(*this);
  stack.hasSelf = signature->hasSelf;
  int top = stack.Top();
  if (top != arity || !defaults.empty()) {
    const int required = arity - static_cast<int>(defaults.size());
    // Trailing nils in optional places are dropped here so that defaults replace them. A member
    // with a Rest parameter keeps its nils, since they may be meant as arguments.
    top = CountGiven(stack, TakesRest(*this) ? top : std::min(top, required));
    if (top > arity && !TakesRest(*this))
      Fail("takes {} arguments, got {}", arity - stack.hasSelf, top - stack.hasSelf);
    if (!TakesRest(*this)) top = std::max(top, required);
    stack.SetTop(top);
    // Color.New(1, 0, 0) has arity 4 and one default, so top and required are both 3 and
    // defaults[0] fills slot 4. Counting top along with the pushes lets the last line tell results
    // from arguments.
    for (; top >= required && top < arity; ++top) stack.Push(defaults[top - required]);
  }
  thunk(stack, *this);
  return stack.Top() - top;
}

std::string Member::FullName() const { return owner->name() + "." + name; }

const Callable* Member::Choose(Stack& stack) const {
  // A lone overload is not scored, so a bad argument fails while it is being read and not with the
  // general message of Call.
  if (overloads.size() == 1) return &overloads.front();
  const Callable* best = nullptr;
  int bestFit = kUnfit;
  for (const Callable& overload : overloads) {
    const int fit = Fit(stack, overload);
    // The strict comparison lets the overload declared first win a tie.
    if (fit > bestFit) {
      best = &overload;
      bestFit = fit;
    }
  }
  return best;
}

int Member::Call(Stack& stack) const {
  if (const Callable* overload = Choose(stack)) return overload->Call(stack);
  if (sort != Sort::Method) Fail("is no method");
  Fail("no overload takes ({})", DescribeArguments(stack));
}

std::string Member::Explain(const std::exception& error, Stack& stack) const {
  int slot = stack.argument;
  if (slot == 0 && dynamic_cast<const NullReference*>(&error)) slot = FindNullArgument(*this, stack);
  if (slot == 0) return fmt::format("{}: {}", FullName(), error.what());
  return fmt::format("{}: {}: {}", FullName(), NameArgument(*this, stack, slot), error.what());
}

Value Member::Invoke(const Value& self, std::vector<Value> arguments) const {
  return CallFromCpp(*this, self, std::move(arguments), [&](Stack& stack) { return Call(stack); });
}

Value Member::Get(const Value& self) const {
  return CallFromCpp(*this, self, {}, [&](Stack& stack) {
    // Failing inside the callback lets CallFromCpp put the member's name in front of the message.
    if (!getter) Fail("is no field or property");
    return getter->Call(stack);
  });
}

void Member::Set(const Value& self, Value value) const {
  std::vector<Value> arguments;
  arguments.push_back(std::move(value));
  CallFromCpp(*this, self, std::move(arguments), [&](Stack& stack) {
    if (!setter) Fail("is read-only");
    return setter->Call(stack);
  });
}

}  // namespace kelt::reflect
