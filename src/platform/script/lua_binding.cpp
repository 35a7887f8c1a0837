// The metatables of instances and views, and the tables of classes. Members are bound when a script first names them.

#include <algorithm>

#include "platform/base/text.h"
#include "platform/script/lua_box.h"
#include "platform/script/lua_libraries.h"
#include "platform/script/lua_stack.h"

namespace kelt {
namespace {

using reflect::Class;
using reflect::Member;

// Only the addresses of these two keys matter. They index the registry as light userdata and
// cannot clash with string keys.
constexpr char kBoxCacheKey = 0;
constexpr char kViewMetatableKey = 0;
// Equality is not listed, because BoxesEqual looks up `__eq` itself.
constexpr const char* kOperators[] = {"__add", "__sub", "__mul", "__div", "__unm", "__lt", "__le"};

// Reads back what PushPointer stored in a closure. T must be the type that was stored, as nothing
// checks it.
template <class T>
const T& Upvalue(lua_State* thread, int index) {
  return *static_cast<const T*>(lua_touserdata(thread, lua_upvalueindex(index)));
}

void PushPointer(lua_State* thread, const void* pointer) { lua_pushlightuserdata(thread, const_cast<void*>(pointer)); }

void SetFunction(lua_State* thread, const char* name, lua_CFunction function) {
  lua_pushcfunction(thread, function);
  lua_setfield(thread, -2, name);
}

// Runs `use` on a stack over the current call and returns its count of results. A failure is
// rethrown with the member's explanation, while the stack that Explain needs still exists.
template <class Use>
int UseMember(lua_State* thread, const Member& member, Use use) {
  return RaisingInLua(thread, [&] {
    LuaStack stack(thread);
    try {
      return use(stack);
    } catch (const std::exception& error) {
      throw Error(member.Explain(error, stack));
    }
  });
}

int CallMethod(lua_State* thread) {
  const Member& method = Upvalue<Member>(thread, 1);
  return UseMember(thread, method, [&](LuaStack& stack) {
    // Nearly every call gives all arguments to the only overload.
    const reflect::Callable& first = method.overloads.front();
    // Taken before the thunk pushes anything. With two slots given and one result, the top becomes
    // 3 and the method returns 1.
    const int given = stack.Top();
    if (method.overloads.size() > 1 || !first.defaults.empty() ||
        std::cmp_not_equal(given, first.signature->parameters.size())) {
      return method.Call(stack);
    }
    // Must be set before the thunk runs, since a stack may consult it when results are pushed, as
    // ValueStack::PushBorrowed does.
    stack.hasSelf = first.signature->hasSelf;
    first.thunk(stack, first);
    return stack.Top() - given;
  });
}

void PushMethod(lua_State* thread, const Member& method) {
  PushPointer(thread, &method);
  lua_pushcclosure(thread, &CallMethod, 1);
}

// Slot 1 holds the instance or the class table.
int GetMember(lua_State* thread, const Member& member) {
  return UseMember(thread, member, [&](LuaStack& stack) {
    stack.hasSelf = !member.isStatic;
    member.getter->thunk(stack, *member.getter);
    return 1;
  });
}

// Slot 1 as above, 2 the key, 3 the value.
int SetMember(lua_State* thread, const Member& member) {
  // Removing the key turns receiver, key, value into receiver, value. A static member drops the
  // receiver too, so its setter finds the value in slot 1.
  lua_remove(thread, 2);
  if (member.isStatic) lua_remove(thread, 1);
  return UseMember(thread, member, [&](LuaStack& stack) {
    // Checked inside UseMember so that the message is explained with the member it concerns.
    if (!member.setter) Fail("is read-only");
    stack.hasSelf = !member.isStatic;
    member.setter->thunk(stack, *member.setter);
    return 0;
  });
}

// Internal members look as if they did not exist. The type test comes first because lua_tostring
// would otherwise change a number key in place.
const Member* FindVisible(lua_State* thread, const Class& type, int keySlot) {
  const Member* const member =
      lua_type(thread, keySlot) == LUA_TSTRING ? type.FindMember(lua_tostring(thread, keySlot)) : nullptr;
  return member && !member->internal ? member : nullptr;
}

// The index functions of instances have the class as upvalue 1 and the members met so far as upvalue 2: a method as
// its function, anything else as its Member. Pushes that entry for the key in slot 2, and returns its Lua type.
int PushKnownMember(lua_State* thread) {
  lua_pushvalue(thread, 2);
  if (const int known = lua_rawget(thread, lua_upvalueindex(2)); known != LUA_TNIL) return known;
  const Member* const member = FindVisible(thread, Upvalue<Class>(thread, 1), 2);
  // The nil from lua_rawget is still on top and serves as the pushed entry. Misses are not
  // remembered, so each one searches the class again.
  if (!member) return LUA_TNIL;
  // The two forms let callers tell them apart by Lua type: a function is ready to return, while
  // light userdata still needs its getter or setter.
  member->sort == Member::Sort::Method ? PushMethod(thread, *member) : PushPointer(thread, member);
  // lua_rawset consumes this key and the copied entry; the original entry stays on top for the
  // caller.
  lua_pushvalue(thread, 2);
  lua_pushvalue(thread, -2);
  lua_rawset(thread, lua_upvalueindex(2));
  return lua_type(thread, -1);
}

// A method or nil is already the answer. Other members run their getter each time, as only the
// Member is cached, not its value.
int IndexInstance(lua_State* thread) {
  if (PushKnownMember(thread) != LUA_TLIGHTUSERDATA) return 1;
  return GetMember(thread, *static_cast<const Member*>(lua_touserdata(thread, -1)));
}

int AssignInstance(lua_State* thread) {
  // Methods end up here along with unknown names, so a script cannot replace a method on an
  // instance.
  if (PushKnownMember(thread) != LUA_TLIGHTUSERDATA) {
    return luaL_error(thread, "%s has no field '%s'", Upvalue<Class>(thread, 1).name().c_str(),
                      luaL_tolstring(thread, 2, nullptr));
  }
  const Member& member = *static_cast<const Member*>(lua_touserdata(thread, -1));
  // Drops the entry that PushKnownMember left in slot 4, as SetMember expects exactly receiver,
  // key and value. The Member belongs to C++ and outlives the pop.
  lua_settop(thread, 3);
  return SetMember(thread, member);
}

// A finalised box may still be reached by another finaliser, so it is emptied rather than destroyed.
int CollectBox(lua_State* thread) {
  // Clears address, guard and owner but keeps the type. The null address makes alive() false, so
  // later uses see a dead instance.
  if (LuaBox* const box = LuaBox::At(thread, 1)) box->instance = {box->instance.type};
  return 0;
}

int BoxToString(lua_State* thread) {
  return RaisingInLua(thread, [&] {
    LuaStack stack(thread);
    stack.PushString(stack.Read(1).ToText());
    return 1;
  });
}

int BoxesEqual(lua_State* thread) {
  const LuaBox* const a = LuaBox::At(thread, 1);
  const LuaBox* const b = LuaBox::At(thread, 2);
  const bool sameClass = a && b && a->instance.type && a->instance.type == b->instance.type;
  // A described `__eq` decides only between two boxes of the same class. Otherwise they are equal
  // when address and guard match.
  if (const Member* equals = sameClass ? a->instance.type->FindMember("__eq") : nullptr) {
    return UseMember(thread, *equals, [&](LuaStack& stack) { return equals->Call(stack); });
  }
  lua_pushboolean(thread, a && b && a->instance == b->instance);
  return 1;
}

// A box that holds a copy has nothing to release, and is much cheaper to collect without a finaliser.
void PushInstanceMetatable(lua_State* thread, const Class& type, bool finalised) {
  // Each class can have two metatables, keyed by its own address and the byte after it. Both
  // addresses lie within the Class object, so they cannot clash with those of another class.
  const void* const key = reinterpret_cast<const char*>(&type) + finalised;
  if (lua_rawgetp(thread, LUA_REGISTRYINDEX, key) != LUA_TNIL) return;
  lua_pop(thread, 1);
  luaL_checkstack(thread, 6, nullptr);

  lua_newtable(thread);
  PushPointer(thread, &type);
  // The table of known members becomes the second upvalue of both index functions, so a member
  // first met by reading is also known when writing.
  lua_newtable(thread);
  constexpr luaL_Reg kIndexing[] = {{"__index", &IndexInstance}, {"__newindex", &AssignInstance}, {nullptr, nullptr}};
  luaL_setfuncs(thread, kIndexing, 2);
  SetFunction(thread, "__tostring", &BoxToString);
  SetFunction(thread, "__eq", &BoxesEqual);
  if (finalised) SetFunction(thread, "__gc", &CollectBox);
  // With `__metatable` set, a script's getmetatable yields the class name instead of this table,
  // and setmetatable refuses to replace it.
  for (const char* name : {"__name", "__metatable"}) {
    lua_pushstring(thread, type.name().c_str());
    lua_setfield(thread, -2, name);
  }
  // Lua looks for operators directly in the metatable and not through `__index`, so they are bound
  // here rather than on first use.
  for (const char* name : kOperators) {
    if (const Member* method = type.FindMember(name)) {
      PushMethod(thread, *method);
      lua_setfield(thread, -2, name);
    }
  }
  lua_pushvalue(thread, -1);
  lua_rawsetp(thread, LUA_REGISTRYINDEX, key);
}

template <class Use>
int UseView(lua_State* thread, Use use) {
  return RaisingInLua(thread, [&] {
    const LuaBox* const box = LuaBox::At(thread, 1);
    // Also catches a view that CollectBox has emptied, since its address is then null.
    if (!box || !box->view || !box->instance.alive()) Fail("the owner of this container is destroyed");
    LuaStack stack(thread);
    return use(stack, *box->view, box->instance.address);
  });
}

int IndexView(lua_State* thread) {
  return UseView(thread, [](LuaStack& stack, const auto& view, void* container) {
    view.pushElement(stack, container, 2);
    return 1;
  });
}

int AssignView(lua_State* thread) {
  return UseView(thread, [](LuaStack& stack, const auto& view, void* container) {
    view.setElement(stack, container, 2, 3);
    return 0;
  });
}

int ViewLength(lua_State* thread) {
  return UseView(thread, [](LuaStack& stack, const auto& view, void* container) {
    stack.PushInteger(static_cast<int64_t>(view.size(container)));
    return 1;
  });
}

int NextOfCopy(lua_State* thread) {
  luaL_checktype(thread, 1, LUA_TTABLE);
  // A missing key becomes nil, which makes lua_next start at the first entry.
  lua_settop(thread, 2);
  return lua_next(thread, 1) ? 2 : 0;
}

// Walks a copy, so that the loop may change the container.
int ViewPairs(lua_State* thread) {
  return UseView(thread, [&](LuaStack& stack, const auto& view, void* container) {
    lua_pushcfunction(thread, &NextOfCopy);
    view.pushCopy(stack, container);
    // Returns the step function and the copy. The loop's third value, the starting key, is left to
    // become nil.
    return 2;
  });
}

int IsNull(lua_State* thread) {
  const LuaBox* const box = LuaBox::At(thread, 1);
  // A box counts as null once its instance is dead, although the userdata itself is not nil. For
  // other values, only nil or a missing argument counts.
  lua_pushboolean(thread, box ? !box->instance.alive() : lua_isnoneornil(thread, 1));
  return 1;
}

int IndexClass(lua_State* thread) {
  const Member* const member = FindVisible(thread, Upvalue<Class>(thread, 1), 2);
  if (!member) return 0;
  if (member->sort != Member::Sort::Method) return GetMember(thread, *member);
  PushMethod(thread, *member);
  lua_pushvalue(thread, 2);
  lua_pushvalue(thread, -2);
  // Stored in the class table itself, so the next access finds the method without calling
  // `__index`. Properties are not stored, as their getter must run each time.
  lua_rawset(thread, 1);
  return 1;
}

// Scripts may add functions of their own to a class table.
int AssignClass(lua_State* thread) {
  const Member* const member = FindVisible(thread, Upvalue<Class>(thread, 1), 2);
  // Fields and properties reach their C++ setter. Anything else is kept in this table only;
  // IndexInstance does not look here, so instances do not see it.
  if (member && member->sort != Member::Sort::Method) return SetMember(thread, *member);
  lua_rawset(thread, 1);
  return 0;
}

void PushClassTable(lua_State* thread, const Class& type) {
  lua_newtable(thread);
  for (const auto& [name, value] : type.enumerators()) {
    lua_pushinteger(thread, value);
    lua_setfield(thread, -2, name.c_str());
  }
  // An enum is a plain table of names and integers, with no metatable.
  if (type.isEnum()) return;
  lua_createtable(thread, 0, 3);
  PushPointer(thread, &type);
  constexpr luaL_Reg kIndexing[] = {{"__index", &IndexClass}, {"__newindex", &AssignClass}, {nullptr, nullptr}};
  luaL_setfuncs(thread, kIndexing, 1);
  lua_pushstring(thread, type.name().c_str());
  lua_setfield(thread, -2, "__metatable");
  lua_setmetatable(thread, -2);
}

// Stores the value on top of the stack at a dotted path, making the tables on the way.
void StoreAtPath(lua_State* thread, std::string_view path) {
  // The absolute index stays valid while tables are pushed above it, and at the end it restores
  // the stack with the value on top.
  const int value = lua_gettop(thread);
  const std::vector<std::string> steps = text::Split(path, '.');
  lua_pushglobaltable(thread);
  // For "A.B.C" this walks from the globals to A and then to B, keeping only the innermost table,
  // and C is set in B. A path without dots skips the loop and becomes a global.
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    luaL_getsubtable(thread, -1, steps[i].c_str());
    lua_remove(thread, -2);
  }
  lua_pushstring(thread, steps.back().c_str());
  lua_pushvalue(thread, value);
  // A raw set, so that a class table on the path takes the entry without running its AssignClass.
  lua_rawset(thread, -3);
  lua_settop(thread, value);
}

// The binding's own functions, which described scripted members may hand on.
void PushNatives(lua_State* thread) {
  constexpr luaL_Reg kNatives[] = {{"IsNull", &IsNull}, {nullptr, nullptr}};
  luaL_newlib(thread, kNatives);
}

void BindScripted(lua_State* thread, const reflect::ScriptedMember& member, const std::string& path) {
  CompileChunk(thread, member.source, path);
  PushNatives(thread);
  // The chunk runs once, here, with the natives as its `...`. Its single result becomes the
  // member, not the chunk itself.
  lua_call(thread, 1, 1);
  StoreAtPath(thread, path);
  lua_pop(thread, 1);
}

void BindScriptedMembers(lua_State* thread, const std::vector<const Class*>& classes) {
  for (const Class* type : classes) {
    for (const reflect::ScriptedMember& member : type->scripted()) {
      BindScripted(thread, member, type->fullName() + "." + member.name);
    }
  }
  for (const reflect::ScriptedMember& global : reflect::ScriptedGlobals()) BindScripted(thread, global, global.name);
}

}  // namespace

void AttachMetatable(lua_State* thread, const LuaBox& box) {
  // Views must be told apart first, because their type is null and is dereferenced below.
  if (box.view) {
    lua_rawgetp(thread, LUA_REGISTRYINDEX, &kViewMetatableKey);
  } else {
    PushInstanceMetatable(thread, *box.instance.type, !box.holdsCopy());
  }
  lua_setmetatable(thread, -2);
}

void PushBoxCache(lua_State* thread) { lua_rawgetp(thread, LUA_REGISTRYINDEX, &kBoxCacheKey); }

void PrepareBoxes(lua_State* thread) {
  lua_newtable(thread);
  lua_newtable(thread);
  // Weak values keep the cache from holding boxes alive, so an unused box can still be collected.
  lua_pushstring(thread, "v");
  lua_setfield(thread, -2, "__mode");
  lua_setmetatable(thread, -2);
  lua_rawsetp(thread, LUA_REGISTRYINDEX, &kBoxCacheKey);

  constexpr luaL_Reg kView[] = {{"__index", &IndexView}, {"__newindex", &AssignView}, {"__len", &ViewLength},
                                {"__pairs", &ViewPairs}, {"__gc", &CollectBox},       {nullptr, nullptr}};
  lua_newtable(thread);
  luaL_setfuncs(thread, kView, 0);
  lua_rawsetp(thread, LUA_REGISTRYINDEX, &kViewMetatableKey);
}

void BindClasses(lua_State* thread) {
  std::vector<const Class*> classes = reflect::AllClasses();
  std::erase_if(classes, [](const Class* type) { return type->internal(); });
  // A class may be the namespace of another, under either of its names: short names go first, then outer paths.
  std::ranges::stable_sort(classes, {}, [](const Class* type) { return std::ranges::count(type->fullName(), '.'); });
  // A temporary table from Class to class table, so that both passes below store the same table
  // under the short and the full name.
  lua_createtable(thread, 0, static_cast<int>(classes.size()));
  for (const Class* type : classes) {
    PushClassTable(thread, *type);
    // When several classes share a short name, only the one that FindClass returns gets the
    // global.
    if (reflect::FindClass(type->name()) == type) StoreAtPath(thread, type->name());
    lua_rawsetp(thread, -2, type);
  }
  // If "UI.Bag" came before a class "UI", StoreAtPath would make a plain table for UI, and storing
  // the class later would replace it and lose Bag.
  for (const Class* type : classes) {
    lua_rawgetp(thread, -1, type);
    StoreAtPath(thread, type->fullName());
    lua_pop(thread, 1);
  }
  lua_pop(thread, 1);
  // Comes last because these chunks run at once and their results are stored inside the class
  // tables.
  BindScriptedMembers(thread, classes);
}

}  // namespace kelt
