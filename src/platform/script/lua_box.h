#pragma once

#include "platform/reflect/class.h"
#include "platform/script/lua_state.h"

namespace kelt {

/// The userdata behind an instance or a live view. A trivially copyable instance follows its box in the same block.
struct LuaBox {
  /// Tells our userdata from that of other libraries without a look at the metatable.
  static constexpr char kMark = 0;

  static LuaBox* At(lua_State* thread, int slot) {
    auto* const box = static_cast<LuaBox*>(lua_touserdata(thread, slot));
    return box && lua_rawlen(thread, slot) >= sizeof(LuaBox) && box->mark == &kMark ? box : nullptr;
  }

  bool holdsCopy() const { return instance.address == this + 1; }

  const char* mark = &kMark;
  /// A view has no type.
  reflect::Instance instance;
  const reflect::ContainerAccess* view = nullptr;
};

/// Gives the box on top of the stack the metatable that suits it.
void AttachMetatable(lua_State* thread, const LuaBox& box);

/// Sets up what boxes need in a new machine.
void PrepareBoxes(lua_State* thread);
/// Pushes the weak table from address to box that gives each instance one identity.
void PushBoxCache(lua_State* thread);

/// Creates the class tables, under their short names and at their namespace paths.
void BindClasses(lua_State* thread);

}  // namespace kelt
