#include "platform/script/lua_stack.h"

#include <cstring>

#include "platform/script/lua_box.h"

namespace kelt {

using reflect::Instance;
using reflect::Kind;
using reflect::Value;

namespace {

LuaBox& NewBox(lua_State* thread, size_t extra = 0) {
  return *new (lua_newuserdatauv(thread, sizeof(LuaBox) + extra, 0)) LuaBox;
}

bool StandsFor(const LuaBox& box, const Instance& instance) {
  return box.instance == instance && box.instance.type->IsA(*instance.type) && (box.instance.owner || !instance.owner);
}

}  // namespace

void LuaStack::Reserve() {
  if (!lua_checkstack(thread_, LUA_MINSTACK)) Fail("the Lua stack is full");
}

void LuaStack::SetTop(int top) {
  if (top > Top()) Reserve();
  lua_settop(thread_, top);
}

Kind LuaStack::KindAt(int slot) const {
  switch (lua_type(thread_, slot)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return Kind::Nil;
    case LUA_TBOOLEAN:
      return Kind::Bool;
    case LUA_TNUMBER:
      return lua_isinteger(thread_, slot) ? Kind::Integer : Kind::Number;
    case LUA_TSTRING:
      return Kind::String;
    case LUA_TTABLE:
      return Kind::List;
    case LUA_TFUNCTION:
      return Kind::Function;
    default:
      const LuaBox* const box = LuaBox::At(thread_, slot);
      return !box ? Kind::Any : (box->view ? Kind::List : Kind::Instance);
  }
}

const reflect::Class* LuaStack::ClassAt(int slot) const {
  const LuaBox* const box = LuaBox::At(thread_, slot);
  return box ? box->instance.type : nullptr;
}

bool LuaStack::ReadBool(int slot) {
  if (lua_type(thread_, slot) > LUA_TBOOLEAN) FailType(slot, "boolean");
  return lua_toboolean(thread_, slot);
}

int64_t LuaStack::ReadInteger(int slot) {
  int isInteger = 0;
  const lua_Integer integer = lua_tointegerx(thread_, slot, &isInteger);
  if (isInteger) return integer;
  if (!lua_isnumber(thread_, slot)) FailType(slot, "integer");
  return ToInteger(lua_tonumber(thread_, slot));
}

double LuaStack::ReadNumber(int slot) {
  int isNumber = 0;
  const lua_Number number = lua_tonumberx(thread_, slot, &isNumber);
  if (!isNumber) FailType(slot, "number");
  return number;
}

std::string_view LuaStack::ReadString(int slot) {
  size_t size = 0;
  const char* const text = lua_tolstring(thread_, slot, &size);
  if (!text) FailType(slot, "string");
  return {text, size};
}

Value LuaStack::Read(int slot) {
  if (const LuaBox* box = LuaBox::At(thread_, slot)) return ReadBox(*box, slot);
  switch (KindAt(slot)) {
    case Kind::Nil:
      return {};
    case Kind::Bool:
      return ReadBool(slot);
    case Kind::Integer:
      return ReadInteger(slot);
    case Kind::Number:
      return ReadNumber(slot);
    case Kind::String:
      return ReadString(slot);
    default:
      Reserve();
      return LuaState::Of(thread_).Hold(thread_, slot);
  }
}

Value LuaStack::ReadBox(const LuaBox& box, int slot) {
  const Instance& instance = box.instance;
  if (box.holdsCopy())
    return Instance::CopyOf(*instance.type, instance.address, lua_rawlen(thread_, slot) - sizeof box);
  if (!box.view) return instance;
  reflect::ValueStack copy;
  if (instance.alive()) box.view->pushCopy(copy, instance.address);
  return copy.Read(1);
}

// A view in the slot gives way to a copy of its container.
void LuaStack::RequireTable(int slot) {
  Reserve();
  if (const LuaBox* box = LuaBox::At(thread_, slot); box && box->view && box->instance.alive()) {
    box->view->pushCopy(*this, box->instance.address);
    lua_replace(thread_, slot);
  }
  if (!lua_istable(thread_, slot)) FailType(slot, "table");
}

void LuaStack::ForEachElement(int slot, const std::function<void(int)>& visit) {
  RequireTable(slot);
  const int top = Top();
  for (lua_Integer i = 1, count = lua_rawlen(thread_, slot); i <= count; ++i) {
    lua_rawgeti(thread_, slot, i);
    visit(top + 1);
    lua_settop(thread_, top);
  }
}

void LuaStack::ForEachEntry(int slot, const std::function<void(int)>& visit) {
  RequireTable(slot);
  const int top = Top();
  for (lua_pushnil(thread_); lua_next(thread_, slot); lua_settop(thread_, top + 1)) {
    // The visitor gets a copy of the key, since reading a number as text would change it in place.
    lua_pushvalue(thread_, top + 1);
    lua_insert(thread_, top + 2);
    visit(top + 2);
  }
}

void* LuaStack::FindInstance(int slot, const reflect::Class& type) {
  const LuaBox* const box = LuaBox::At(thread_, slot);
  if (!box || box->view || !box->instance.alive()) return nullptr;
  return box->instance.type->Upcast(box->instance.address, type);
}

Lifeline* LuaStack::LifelineAt(int slot) { return LuaBox::At(thread_, slot)->instance.guard.lifeline(); }

void LuaStack::Push(const Value& value) {
  Reserve();
  if (const auto* flag = value.If<bool>()) return PushBool(*flag);
  if (const auto* integer = value.If<int64_t>()) return PushInteger(*integer);
  if (const auto* number = value.If<double>()) return PushNumber(*number);
  if (const auto* string = value.If<std::string>()) return PushString(*string);
  if (const auto* instance = value.If<Instance>()) return PushInstance(*instance);
  if (const auto* script = value.If<Value::Script>()) return LuaState::Of(thread_).Push(thread_, **script);
  if (const auto* list = value.If<Value::List>()) {
    auto next = list->begin();
    return PushList(list->size(), [&](Stack&) { Push(*next++); });
  }
  if (const auto* map = value.If<Value::Map>()) {
    auto next = map->begin();
    return PushMap(map->size(), [&](Stack&) {
      Push(next->first);
      Push(next++->second);
    });
  }
  PushNil();
}

void LuaStack::PushInstance(const Instance& instance) {
  if (!instance.alive()) return PushNil();
  Reserve();
  PushBoxCache(thread_);
  lua_rawgetp(thread_, -1, instance.address);
  if (const LuaBox* known = LuaBox::At(thread_, -1); !known || !StandsFor(*known, instance)) {
    lua_pop(thread_, 1);
    LuaBox& box = NewBox(thread_);
    box.instance = instance;
    AttachMetatable(thread_, box);
    lua_pushvalue(thread_, -1);
    lua_rawsetp(thread_, -3, instance.address);
    // A box with a finaliser outlives plain garbage by a cycle, and since the collector's pause grows with all it still
    // holds at the end of one, a flood of such boxes would outgrow it. Lua counts the box once; it is weighed twice
    // more, once for that cycle and once as a margin. The margin is a choice, not a derived figure: under a flood of
    // the scripts' socket events, once more is already enough to stay bounded, and none is not.
    if (instance.owner) LuaState::Of(thread_).AddMemoryPressure(2 * sizeof(LuaBox));
  }
  lua_remove(thread_, -2);
}

void LuaStack::PushCopy(const reflect::Class& type, const void* source, size_t size) {
  LuaBox& box = NewBox(thread_, size);
  box.instance.type = &type;
  box.instance.address = std::memcpy(static_cast<void*>(&box + 1), source, size);
  AttachMetatable(thread_, box);
}

// What is borrowed shares the fate of `self`.
Instance LuaStack::Borrow(const reflect::Class* type, void* address) {
  LuaBox* const self = hasSelf ? LuaBox::At(thread_, 1) : nullptr;
  if (!self) return {type, address};
  if (self->holdsCopy()) {
    // Nothing can share a block of Lua's, so the copy moves to the heap, and the borrowed part of it along.
    const size_t size = lua_rawlen(thread_, 1) - sizeof *self;
    const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(self->instance.address);
    self->instance = Instance::CopyOf(*self->instance.type, self->instance.address, size);
    if (offset < size) address = static_cast<std::byte*>(self->instance.address) + offset;
    lua_pushvalue(thread_, 1);
    AttachMetatable(thread_, *self);
    lua_pop(thread_, 1);
  }
  if (type == self->instance.type && address == self->instance.address) return self->instance;
  return {type, address, self->instance.guard, self->instance.owner};
}

void LuaStack::PushBorrowed(const reflect::Class& type, void* address) { PushInstance(Borrow(&type, address)); }

void LuaStack::PushView(const reflect::ContainerAccess& access, void* container) {
  Instance borrowed = Borrow(nullptr, container);
  LuaBox& box = NewBox(thread_);
  box.instance = std::move(borrowed);
  box.view = &access;
  AttachMetatable(thread_, box);
}

void LuaStack::PushList(size_t count, reflect::StackAction fill) {
  Reserve();
  lua_createtable(thread_, static_cast<int>(count), 0);
  for (size_t i = 1; i <= count; ++i) {
    fill(*this);
    lua_rawseti(thread_, -2, static_cast<lua_Integer>(i));
  }
}

void LuaStack::PushMap(size_t count, reflect::StackAction fill) {
  Reserve();
  lua_createtable(thread_, 0, static_cast<int>(count));
  for (size_t i = 0; i < count; ++i) {
    fill(*this);
    // A destroyed object is nil, and NaN is not equal to itself: Lua takes neither as a key.
    const bool isKey = !lua_isnil(thread_, -2) && lua_rawequal(thread_, -2, -2);
    isKey ? lua_rawset(thread_, -3) : lua_pop(thread_, 2);
  }
}

}  // namespace kelt
