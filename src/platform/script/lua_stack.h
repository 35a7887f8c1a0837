/*
 * Presents the stack of a Lua thread through the interface that reflected calls use, so arguments
 * and results need no container in between. It keeps just a pointer to the thread, so one can be
 * made wherever a thread is at hand. Plain values map to Lua's own types, while objects, copies
 * and container views travel as boxes in userdata.
 */
#pragma once

#include "platform/reflect/stack.h"
#include "platform/script/lua_state.h"

namespace kelt {

struct LuaBox;

/// Lets generated calls work directly on the stack of a Lua thread.
class LuaStack final : public reflect::Stack {
 public:
  explicit LuaStack(lua_State* thread) : thread_(thread) {}

  int Top() const override { return lua_gettop(thread_); }
  void SetTop(int top) override;
  reflect::Kind KindAt(int slot) const override;
  const reflect::Class* ClassAt(int slot) const override;
  bool ReadBool(int slot) override;
  int64_t ReadInteger(int slot) override;
  double ReadNumber(int slot) override;
  // The view points into Lua's memory and lasts while the string is kept there. A number in the
  // slot is turned into text in place.
  std::string_view ReadString(int slot) override;
  reflect::Value Read(int slot) override;
  void ForEachElement(int slot, const std::function<void(int)>& visit) override;
  // `visit` gets the slot of the key; the value is in the next one.
  void ForEachEntry(int slot, const std::function<void(int)>& visit) override;

  // These short pushes don't ask for stack room, unlike `Push`.
  void PushNil() override { lua_pushnil(thread_); }
  void PushBool(bool value) override { lua_pushboolean(thread_, value); }
  void PushInteger(int64_t value) override { lua_pushinteger(thread_, value); }
  void PushNumber(double value) override { lua_pushnumber(thread_, value); }
  void PushString(std::string_view value) override { lua_pushlstring(thread_, value.data(), value.size()); }
  /// Lua keeps the strings of the addresses that it was given last, and does not hash them again.
  void PushCString(const char* value) override { lua_pushstring(thread_, value); }
  void Push(const reflect::Value& value) override;
  void PushInstance(const reflect::Instance& instance) override;
  void PushCopy(const reflect::Class& type, const void* source, size_t size) override;
  void PushBorrowed(const reflect::Class& type, void* address) override;
  void PushView(const reflect::ContainerAccess& access, void* container) override;
  void PushList(size_t count, reflect::StackAction fill) override;
  void PushMap(size_t count, reflect::StackAction fill) override;

 private:
  void* FindInstance(int slot, const reflect::Class& type) override;
  Lifeline* LifelineAt(int slot) override;

  void Reserve();
  // May replace the slot's content.
  void RequireTable(int slot);
  reflect::Value ReadBox(const LuaBox& box, int slot);
  reflect::Instance Borrow(const reflect::Class* type, void* address);

  // Not owned.
  lua_State* thread_;
};

}  // namespace kelt
