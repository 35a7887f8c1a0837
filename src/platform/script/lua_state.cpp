/*
 * Governs how C++ enters a Lua state and when its memory is freed. An Entry brackets work on the
 * main Lua thread: it installs the error handler, counts itself and resets the stack at the end.
 * Closing takes effect at once for callers, but `lua_close` waits until no Entry is left. A
 * LuaValue lets C++ hold a Lua value through a registry reference, and references dropped on other
 * threads wait for the next Entry.
 */
#include "platform/script/lua_state.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/script/lua_stack.h"

namespace kelt {
namespace {

using reflect::Kind;
using reflect::Value;

// Message handler for `lua_pcall`. It runs before the stack unwinds, so the trace still shows
// where the error arose. `luaL_tolstring` turns error values of other types into text.
int AddTrace(lua_State* thread) {
  const char* const message = luaL_tolstring(thread, 1, nullptr);
  // An error that has crossed C++ on its way here has its trace already.
  if (!std::strstr(message, "\nstack traceback:")) luaL_traceback(thread, thread, message, 1);
  return 1;
}

class LuaValue final : public reflect::ScriptValue {
 public:
  LuaValue(LuaState& state, lua_State* thread, int slot)
      : state_(state.shared_from_this()),
        lifetime_(state.life),
        identity_(lua_topointer(thread, slot)),
        kind_(lua_isfunction(thread, slot) ? Kind::Function : (lua_istable(thread, slot) ? Kind::List : Kind::Any)) {
    // `luaL_ref` pops what it stores, so it gets a copy and the caller's slot stays.
    lua_pushvalue(thread, slot);
    reference_ = luaL_ref(thread, LUA_REGISTRYINDEX);
  }
  ~LuaValue() override { state_->Release(reference_); }

  Kind kind() const override { return kind_; }
  const void* identity() const override { return identity_; }
  std::weak_ptr<const void> lifetime() const override { return lifetime_; }

  // False means that the machine is closed; a Lua error is thrown instead.
  bool Call(reflect::StackAction pushArguments, reflect::StackAction read) const override {
    if (!state_->open()) return false;
    const LuaState::Entry entry(*state_);
    PushOnto(*state_, state_->main);
    entry.Call(pushArguments, read);
    return true;
  }

  Value Expand() const override {
    if (!state_->open() || kind_ != Kind::List) return Value::List();
    const LuaState::Entry entry(*state_);
    PushOnto(*state_, state_->main);
    LuaStack stack(state_->main);
    const int table = stack.Top();
    Value::Map map;
    Value::List list;
    stack.ForEachEntry(table, [&](int key) { map.emplace_back(stack.Read(key), stack.Read(key + 1)); });
    stack.ForEachElement(table, [&](int element) { list.push_back(stack.Read(element)); });
    // A table is a list when its sequence covers all its entries: {1, 2} has 2 of 2, while {1, 2,
    // x = 5} has 2 of 3 and becomes a map. An empty table gives an empty list.
    return list.size() == map.size() ? Value(std::move(list)) : Value(std::move(map));
  }

  void PushOnto(const LuaState& state, lua_State* thread) const {
    // A reference means nothing in another machine's registry, so there the value arrives as nil.
    if (&state != state_.get()) return lua_pushnil(thread);
    lua_rawgeti(thread, LUA_REGISTRYINDEX, reference_);
  }

 private:
  std::shared_ptr<LuaState> state_;
  std::weak_ptr<const void> lifetime_;
  const void* identity_;
  Kind kind_;
  int reference_;
};

}  // namespace

// Lua copies the main thread's extra space into each new coroutine, so the pointer stored there
// can be found from any of them.
LuaState::LuaState() : main(luaL_newstate()), life(std::make_shared<char>()) {
  if (!main) throw std::bad_alloc();
  *static_cast<LuaState**>(lua_getextraspace(main)) = this;
}

LuaState::~LuaState() = default;

void LuaState::Close() {
  if (!std::exchange(life, nullptr)) return;
  // Keeps this object alive until `Free`, even if its last outside owner goes while Lua is still
  // running.
  closing_ = shared_from_this();
  if (entries_ == 0) Free();
}

void LuaState::Free() {
  // Taken out first, so that an Entry ending during `lua_close` doesn't free again, and held to
  // the end, since it may be the last owner.
  const std::shared_ptr<LuaState> self = std::move(closing_);
  lua_close(main);
  main = nullptr;
}

Value::Script LuaState::Hold(lua_State* thread, int slot) { return std::make_shared<LuaValue>(*this, thread, slot); }

void LuaState::Push(lua_State* thread, const reflect::ScriptValue& value) const {
  // The cast is unchecked: the value must be a LuaValue.
  static_cast<const LuaValue&>(value).PushOnto(*this, thread);
}

void LuaState::Release(int reference) {
  if (Application::IsMainThread()) {
    // After closing there is nothing to give back, as the registry is gone.
    if (open() && lua_checkstack(main, 2)) luaL_unref(main, LUA_REGISTRYINDEX, reference);
    return;
  }
  const std::lock_guard lock(waitingMutex_);
  waiting_.push_back(reference);
  anyWaiting_ = true;
}

void LuaState::AddMemoryPressure(size_t bytes) {
  // Lua counts a step's debt in kilobytes.
  constexpr size_t kStep = 1024;
  pressure_ += bytes;
  if (pressure_ < kStep) return;
  const auto kilobytes = static_cast<int>(std::min<size_t>(pressure_ / kStep, INT_MAX));
  // Subtracted before the step, because a finaliser may add pressure again and would count these
  // bytes twice. With 600 and 600 bytes, one kilobyte is spent and 176 bytes stay.
  pressure_ -= kilobytes * kStep;
  if (!lua_gc(main, LUA_GCISRUNNING)) return;
  // Finalisers may run, and one of them may close the machine.
  const Entry entry(*this);
  lua_gc(main, LUA_GCSTEP, kilobytes);
}

void LuaState::ReleaseWaiting() {
  const std::lock_guard lock(waitingMutex_);
  // Main thread only: elsewhere `Release` would lock the mutex that is already held here.
  for (const int reference : std::exchange(waiting_, {})) Release(reference);
  anyWaiting_ = false;
}

LuaState::Entry::Entry(LuaState& state) : state_(state), top_(lua_gettop(state.main)) {
  if (!lua_checkstack(state.main, 2 * LUA_MINSTACK)) Fail("the Lua stack is full");
  // A reference that this unlocked check misses is released by a later Entry.
  if (state.anyWaiting_.load(std::memory_order_relaxed)) state.ReleaseWaiting();
  // Counted after the steps that may throw, as no destructor would run to undo it.
  ++state.entries_;
  // Lands at `top_ + 1`, where `Call` looks for the handler.
  lua_pushcfunction(state.main, &AddTrace);
}

LuaState::Entry::~Entry() {
  lua_settop(state_.main, top_);
  // `Free` may destroy the state, so nothing may touch it afterwards.
  if (--state_.entries_ == 0 && state_.closing_) state_.Free();
}

void LuaState::Entry::Call(reflect::StackAction pushArguments, reflect::StackAction read) const {
  lua_State* const thread = state_.main;
  // The function must be on top on entry. With it at 5 and the top at 8 after pushing, there are 3
  // arguments.
  const int function = lua_gettop(thread);
  LuaStack stack(thread);
  pushArguments(stack);
  if (lua_pcall(thread, lua_gettop(thread) - function, 1, top_ + 1) != LUA_OK) {
    throw Error(lua_isstring(thread, -1) ? lua_tostring(thread, -1) : "error in Lua");
  }
  read(stack);
}

}  // namespace kelt
