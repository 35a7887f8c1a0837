/*
 * Turns the script values in stack slots into C++ ones and words the errors for those that do not
 * fit. Nil reads as empty for object references, shared pointers and functions. A table given for
 * a record is built into a new instance, which records_ keeps alive while its bare address is in
 * use.
 */
#include "platform/reflect/stack.h"

#include <cmath>

#include "platform/base/json.h"
#include "platform/reflect/class.h"
#include "platform/reflect/stored_fields.h"
#include "platform/reflect/thunks.h"

namespace kelt::reflect {
namespace {

Value FromJson(const Json& json) { return JsonReader{}.Read(json, Type{}); }

}  // namespace

int64_t Stack::ReadEnum(int slot, const Class& type) {
  // Numbers pass without a check against the enumerators, so combined ones are accepted; only
  // names must exist.
  if (KindAt(slot) != Kind::String) return ReadInteger(slot);
  const std::string_view name = ReadString(slot);
  if (const std::optional<int64_t> value = type.EnumValue(name)) return *value;
  Fail("{} has no value \"{}\"", type.name(), name);
}

Lifeline* Stack::ReadLifeline(int slot, const Class& type) {
  if (const Class* const given = ClassAt(slot); given && given->IsA(type)) return LifelineAt(slot);
  if (KindAt(slot) != Kind::Nil) FailType(slot, type.name());
  return nullptr;
}

// ReadInstance must come first: for a table it builds the record that records_.back() then refers
// to.
std::shared_ptr<void> Stack::ReadShared(int slot, const Class& type) {
  if (KindAt(slot) == Kind::Nil) return nullptr;
  void* const address = ReadInstance(slot, type);
  const Value value = Read(slot);
  const Instance* const instance = value.If<Instance>();
  if (!instance) return {records_.back(), address};
  if (!instance->owner) Fail("this {} belongs to something else and cannot be kept", type.name());
  // Shares the owner's count but points at the part of the instance that is a `type`.
  return {instance->owner, instance->As(type)};
}

Value::Script Stack::ReadFunction(int slot) {
  const Kind kind = KindAt(slot);
  if (kind == Kind::Nil) return nullptr;
  if (kind != Kind::Function) FailType(slot, "function");
  return *Read(slot).If<Value::Script>();
}

void* Stack::BuildRecord(int slot, const Class& type) {
  constexpr size_t kMostNested = 64;
  static thread_local size_t depth = 0;

  const std::vector<const Member*> fields = type.StoredMembers();
  const bool isSelf = hasSelf && slot == 1;
  if (KindAt(slot) != Kind::List || isSelf || fields.empty() || type.isObject() || !type.constructible()) {
    FailType(slot, type.name());
  }
  // Counts the builds open on this thread: with 64 under way, the next is refused. Level lowers
  // the count even when a field throws.
  if (depth >= kMostNested) Fail("tables are nested too deeply for a {}", type.name());
  struct Level {
    Level() { ++depth; }
    ~Level() { --depth; }
  } level;

  const Instance record = type.Create();
  ForEachEntry(slot, [&](int key) {
    const Member* field = nullptr;
    if (KindAt(key) == Kind::Integer) {
      // Positions start at 1 and follow the order of the stored members: with fields x, y and z,
      // key 2 sets y, while 0 and 4 are refused. Names and positions may be mixed in one table.
      field = fields[ReadInteger(key, 1, static_cast<int64_t>(fields.size())) - 1];
    } else {
      field = type.FindMember(ReadString(key));
    }
    if (!field || !field->stored) Fail("{} has no field \"{}\"", type.name(), Read(key).ToText());
    field->Set(record, Read(key + 1));
  });
  // Added only after the fields are set, so records built for nested tables come earlier and the
  // last entry is this one.
  records_.push_back(record.owner);
  return record.address;
}

void Stack::FailType(int slot, std::string_view expected) {
  const Class* const given = ClassAt(slot);
  if (!given) Fail("expected {}, got {}", expected, Type{KindAt(slot)}.Name());
  // A slot may still know its class after the object is gone, and the message then says so.
  Fail("expected {}, got {}{}", expected, FindInstance(slot, *given) ? "" : "a destroyed ", given->name());
}

int64_t Stack::ToInteger(double number) {
  // Written as a negation so that NaN, which fails every comparison, is refused along with
  // infinity. A fraction is cut toward zero: 2.9 gives 2.
  if (!(std::abs(number) < 0x1p63)) Fail("{} is no integer", number);
  return static_cast<int64_t>(number);
}

void Stack::FailRange(int64_t value, int64_t min, int64_t max) { Fail("{} is outside {} to {}", value, min, max); }

void detail::FailCount(size_t expected) { Fail("expected exactly {} elements", expected); }

void detail::FailIndex(int64_t index, size_t size) { Fail("index {} is outside a list of {}", index, size); }

Rest Marshal<Rest>::Read(Stack& stack, int slot) {
  Rest rest;
  // Takes everything up to the top, so it is empty when no arguments are left.
  for (; slot <= stack.Top(); ++slot) rest.values.push_back(stack.Read(slot));
  return rest;
}

void Marshal<Rest>::Push(Stack& stack, const Rest& rest) {
  for (const Value& value : rest.values) stack.Push(value);
}

Json Marshal<Json>::Read(Stack& stack, int slot) { return ToJson(stack.Read(slot)); }

void Marshal<Json>::Push(Stack& stack, const Json& json) { stack.Push(FromJson(json)); }

}  // namespace kelt::reflect
