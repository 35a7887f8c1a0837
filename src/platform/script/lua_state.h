#pragma once

// The inside of a LuaMachine. Only the .cpp files of this folder include it.

#include <lua.hpp>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/reflect/value.h"

namespace kelt {

/// Shared by the machine and by every handle to one of its values, so that either may go first.
struct LuaState : std::enable_shared_from_this<LuaState> {
  LuaState();
  ~LuaState();

  static LuaState& Of(lua_State* thread) { return **static_cast<LuaState**>(lua_getextraspace(thread)); }

  bool open() const { return life != nullptr; }
  void Close();

  /// A handle to the value in `slot`.
  reflect::Value::Script Hold(lua_State* thread, int slot);
  /// Pushes nil for a value of another machine.
  void Push(lua_State* thread, const reflect::ScriptValue& value) const;
  /// Any thread may call this.
  void Release(int reference);
  /// Steps the collector as if Lua had allocated `bytes`, once they add up to a step's worth. A collector that the
  /// scripts have stopped stays stopped.
  void AddMemoryPressure(size_t bytes);

  /// Spans one entry into Lua from C++. It restores the stack, and frees a machine that was closed meanwhile.
  class Entry {
   public:
    explicit Entry(LuaState& state);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    /// Calls the function on top of the stack. `read` finds its first result there.
    void Call(reflect::StackAction pushArguments, reflect::StackAction read) const;

   private:
    LuaState& state_;
    int top_;
  };

  lua_State* main;
  /// What the lifetimes of handles watch.
  std::shared_ptr<const void> life;

 private:
  void ReleaseWaiting();
  void Free();

  int entries_ = 0;
  /// Pressure too small for a step so far.
  size_t pressure_ = 0;
  /// Keeps this alive from the closing until the last entry has ended.
  std::shared_ptr<LuaState> closing_;
  std::mutex waitingMutex_;
  std::vector<int> waiting_;
  std::atomic<bool> anyWaiting_ = false;
};

/// Runs `body` as the body of a Lua C function: a C++ exception becomes a Lua error.
template <class Body>
int RaisingInLua(lua_State* thread, Body body) {
  try {
    return body();
  } catch (const std::exception& error) {
    luaL_where(thread, 1);
    lua_pushstring(thread, error.what());
  }
  lua_concat(thread, 2);
  return lua_error(thread);
}

}  // namespace kelt
