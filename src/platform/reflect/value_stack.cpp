/*
 * Keeps the reflection stack in plain C++ values instead of a Lua state. Arguments enter through
 * the constructor and are read by slots that count from 1; results are pushed above them and taken
 * off with Pop. Reads convert between numbers and strings where they can and otherwise fail with
 * the slot and the expected type. Each value has its own heap block, so a reference or string view
 * into a slot stays valid when the vector grows.
 */
#include "platform/base/text.h"
#include "platform/reflect/class.h"
#include "platform/reflect/stack.h"

namespace kelt::reflect {

ValueStack::ValueStack(std::vector<Value> values) {
  for (Value& value : values) values_.push_back(std::make_unique<Value>(std::move(value)));
}

ValueStack::~ValueStack() = default;

const Value& ValueStack::At(int slot) const {
  static const Value nil;
  // A slot outside 1 to Top reads as nil, so a missing argument looks the same as an explicit nil.
  return slot >= 1 && slot <= Top() ? *values_[slot - 1] : nil;
}

Value ValueStack::Pop() {
  Value top = std::move(*values_.back());
  values_.pop_back();
  return top;
}

int ValueStack::Top() const { return static_cast<int>(values_.size()); }

void ValueStack::SetTop(int top) {
  while (Top() < top) PushNil();
  // By now this can only shrink the stack. Growing with resize would add null pointers, which At
  // dereferences.
  values_.resize(top);
}

Kind ValueStack::KindAt(int slot) const {
  const Kind kind = At(slot).kind();
  return kind == Kind::Map ? Kind::List : kind;
}

const Class* ValueStack::ClassAt(int slot) const {
  const Instance* const instance = At(slot).If<Instance>();
  return instance ? instance->type : nullptr;
}

bool ValueStack::ReadBool(int slot) {
  if (const bool* flag = At(slot).If<bool>()) return *flag;
  if (!At(slot).IsNil()) FailType(slot, "boolean");
  return false;
}

int64_t ValueStack::ReadInteger(int slot) {
  // Integers return directly, because the way through double below would round large values beyond
  // 2^53.
  if (const int64_t* integer = At(slot).If<int64_t>()) return *integer;
  if (KindAt(slot) != Kind::Number && KindAt(slot) != Kind::String) FailType(slot, "integer");
  return ToInteger(ReadNumber(slot));
}

double ValueStack::ReadNumber(int slot) {
  if (const double* number = At(slot).If<double>()) return *number;
  if (const int64_t* integer = At(slot).If<int64_t>()) return static_cast<double>(*integer);
  if (const std::string* digits = At(slot).If<std::string>()) {
    if (const std::optional<double> number = text::ParseDouble(*digits)) return *number;
  }
  FailType(slot, "number");
}

std::string_view ValueStack::ReadString(int slot) {
  // The slot itself is rewritten, the integer 5 becoming "5", so that the returned view has a
  // stored string to point into.
  if (KindAt(slot) == Kind::Integer || KindAt(slot) == Kind::Number) *values_[slot - 1] = At(slot).ToText();
  if (const std::string* string = At(slot).If<std::string>()) return *string;
  FailType(slot, "string");
}

Value ValueStack::Read(int slot) { return At(slot); }

Value ValueStack::Container(int slot) {
  if (KindAt(slot) != Kind::List) FailType(slot, "table");
  const Value::Script* const table = At(slot).If<Value::Script>();
  return table ? (*table)->Expand() : At(slot);
}

void ValueStack::ForEachElement(int slot, const std::function<void(int)>& visit) {
  Value container = Container(slot);
  if (const Value::Map* map = container.If<Value::Map>()) {
    if (!map->empty()) Fail("expected a list, got a table with other keys");
    return;
  }
  // Container returned a separate copy, so its elements can be moved out. The visitor must leave
  // the stack as it found it, since Pop takes whatever is on top.
  for (Value& element : *container.If<Value::List>()) {
    values_.push_back(std::make_unique<Value>(std::move(element)));
    visit(Top());
    Pop();
  }
}

void ValueStack::ForEachEntry(int slot, const std::function<void(int)>& visit) {
  const auto visitEntry = [&](const Value& key, const Value& value) {
    Push(key);
    Push(value);
    // The visitor gets the slot of the key; the value is in the next one.
    visit(Top() - 1);
    SetTop(Top() - 2);
  };
  const Value container = Container(slot);
  if (const Value::List* list = container.If<Value::List>()) {
    // A list is visited with Lua's keys, so element 0 arrives under key 1.
    for (size_t i = 0; i < list->size(); ++i) visitEntry(i + 1, (*list)[i]);
  } else {
    for (const auto& [key, value] : *container.If<Value::Map>()) visitEntry(key, value);
  }
}

void* ValueStack::FindInstance(int slot, const Class& type) {
  const Instance* const instance = At(slot).If<Instance>();
  return instance ? instance->As(type) : nullptr;
}

Lifeline* ValueStack::LifelineAt(int slot) { return At(slot).If<Instance>()->guard.lifeline(); }

void ValueStack::Push(const Value& value) { values_.push_back(std::make_unique<Value>(value)); }
void ValueStack::PushNil() { Push({}); }
void ValueStack::PushBool(bool value) { Push(value); }
void ValueStack::PushInteger(int64_t value) { Push(value); }
void ValueStack::PushNumber(double value) { Push(value); }
void ValueStack::PushString(std::string_view value) { Push(value); }
void ValueStack::PushInstance(const Instance& instance) { Push(instance); }

void ValueStack::PushCopy(const Class& type, const void* source, size_t size) {
  Push(Instance::CopyOf(type, source, size));
}

void ValueStack::PushBorrowed(const Class& type, void* address) {
  // Something borrowed from the receiver in slot 1 shares its guard and owner, and so lives or
  // dies with it. Without a receiver it has neither.
  const Instance* const self = hasSelf ? At(1).If<Instance>() : nullptr;
  Push(self ? Instance{&type, address, self->guard, self->owner} : Instance{&type, address});
}

void ValueStack::PushView(const ContainerAccess& access, void* container) { access.pushCopy(*this, container); }

void ValueStack::PushList(size_t count, StackAction fill) {
  Value::List list;
  for (size_t i = 0; i < count; ++i) {
    fill(*this);
    list.push_back(Pop());
  }
  values_.push_back(std::make_unique<Value>(std::move(list)));
}

void ValueStack::PushMap(size_t count, StackAction fill) {
  Value::Map map;
  for (size_t i = 0; i < count; ++i) {
    fill(*this);
    // The fill pushes the key first, so the value comes off first. It needs its own statement, as
    // the order of two Pops within one call's arguments is not fixed.
    Value value = Pop();
    map.emplace_back(Pop(), std::move(value));
  }
  values_.push_back(std::make_unique<Value>(std::move(map)));
}

}  // namespace kelt::reflect
