/*
 * Runs chunks and global functions on a Lua state that it shares with the values scripts hand out.
 * Work that runs or looks up Lua code first returns if the machine is closed, then makes an Entry,
 * which puts the stack back at the end, also after an exception, and delays the freeing of Lua
 * until the outermost Entry ends. Functions are found by walking a dotted path from the globals,
 * with the step names taken from the registry or cut from the text. A list of all states lets
 * collection and memory pressure reach every open machine.
 */
#include "platform/script/lua_machine.h"

#include <algorithm>
#include <optional>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/script/binding_log.h"
#include "platform/script/lua_box.h"
#include "platform/script/lua_libraries.h"
#include "platform/script/lua_stack.h"

namespace kelt {
namespace {

// Weak, so that the list keeps no state alive. It has no lock: collection and pressure calls on a
// worker return before they read it.
std::vector<std::weak_ptr<LuaState>> machines;

// Expects the table in slot 1 and the key on top. It is a function of its own so that `lua_pcall`
// can catch what an `__index` raises.
int IndexWithMetamethods(lua_State* thread) {
  lua_gettable(thread, 1);
  return 1;
}

// The tables on the way to a function stay on the stack; an entry has room for this many.
constexpr size_t kMostSteps = LUA_MINSTACK / 2;

// Replaces the table on top of the stack by its field, whose name `pushName()` pushes. An `__index` that raises an
// error counts as no field.
template <class PushName>
int StepInto(lua_State* thread, const PushName& pushName) {
  pushName();
  // A raw hit, or a table without a metatable, ends here and spares the protected call. Otherwise
  // the nil and the metatable are on top and are popped before the slower lookup.
  if (const int type = lua_rawget(thread, -2); type != LUA_TNIL || !lua_getmetatable(thread, -2)) return type;
  lua_pop(thread, 2);
  lua_pushcfunction(thread, &IndexWithMetamethods);
  lua_pushvalue(thread, -2);
  pushName();
  // A result and an error message both take one slot, so each step deepens the stack by one either
  // way.
  return lua_pcall(thread, 2, 1, 0) == LUA_OK ? lua_type(thread, -1) : LUA_TNIL;
}

// `wholePath` rules out a walk that stopped early: for "A.B" where `A` is a function, the type
// fits but a step is left over.
bool Found(int type, bool wholePath, std::string_view path, bool logMissing) {
  if (type == LUA_TFUNCTION && wholePath) return true;
  if (logMissing) BindingLog::Write(fmt::format("Lua function {} does not exist", path));
  return false;
}

// The names of a dotted path's steps; none when there are too many.
std::optional<std::vector<std::string_view>> StepsOf(std::string_view path) {
  std::vector<std::string_view> steps;
  // One step too many is let in, so that the size check below can tell a path that is too long
  // from one that just fits.
  for (size_t start = 0; start <= path.size() && steps.size() <= kMostSteps;) {
    // The last step has no dot after it, so its end is capped at the size, and `start` then passes
    // the size and ends the loop. "a.b" gives "a" and "b"; an empty path gives one empty name.
    const size_t end = std::min(path.find('.', start), path.size());
    steps.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return steps.size() <= kMostSteps ? std::optional(std::move(steps)) : std::nullopt;
}

// On success the function is on top. The tables beneath it, or what a failed walk leaves, are for
// the caller's Entry to clear.
bool PushFunction(lua_State* thread, std::string_view path, bool logMissing) {
  int type = lua_rawgeti(thread, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  size_t start = 0;
  for (size_t steps = 0; steps < kMostSteps && type == LUA_TTABLE && start <= path.size(); ++steps) {
    const size_t end = std::min(path.find('.', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    type = StepInto(thread, [&] { lua_pushlstring(thread, name.data(), name.size()); });
    start = end + 1;
  }
  return Found(type, start > path.size(), path, logMissing);
}

// The same for a path whose steps' names the registry holds, as `keys`.
bool PushFunction(lua_State* thread, std::string_view path, bool logMissing, const std::vector<int>& keys) {
  int type = lua_rawgeti(thread, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  size_t steps = 0;
  for (; steps < keys.size() && type == LUA_TTABLE; ++steps) {
    type = StepInto(thread, [&] { lua_rawgeti(thread, LUA_REGISTRYINDEX, keys[steps]); });
  }
  return Found(type, steps == keys.size(), path, logMissing);
}

// Serves as either callback: no arguments are pushed, or the result is ignored.
void NoArguments(reflect::Stack&) {}

// Runs a setup step in protected mode.
void RunProtected(LuaState& state, lua_CFunction step) {
  // The Entry comes before the function, since `Call` takes the function from the top of the
  // stack.
  const LuaState::Entry entry(state);
  lua_pushcfunction(state.main, step);
  entry.Call(&NoArguments, &NoArguments);
}

}  // namespace

LuaMachine::LuaMachine() : state_(std::make_shared<LuaState>()) {
  // Dropping dead states here keeps the list from growing as machines come and go.
  std::erase_if(machines, [](const auto& machine) { return machine.expired(); });
  machines.push_back(state_);
  // This sets Lua's own `dofile` and `loadfile`, so the rerouting has to follow it.
  luaL_openlibs(state_->main);
  RouteChunkLoading(state_->main);
  PrepareBoxes(state_->main);
}

// Held functions and tables may keep the state object alive beyond this point, but they find it
// closed.
LuaMachine::~LuaMachine() { Close(); }

void LuaMachine::Close() { state_->Close(); }

bool LuaMachine::closed() const { return !state_->open(); }

void LuaMachine::OpenLibrary(LuaLibrary library) {
  if (!closed()) PreloadLibrary(state_->main, library);
}

void LuaMachine::Bind() {
  if (closed()) return;
  RunProtected(*state_, [](lua_State* thread) {
    BindClasses(thread);
    return 0;
  });
}

void LuaMachine::DoFile(const std::string& fileName) {
  if (closed()) return;
  const LuaState::Entry entry(*state_);
  LoadChunk(state_->main, fileName);
  entry.Call(&NoArguments, &NoArguments);
}

void LuaMachine::Compile(std::string_view source, const std::string& chunkName) {
  // A throwaway state, so no machine is needed or touched. It is closed also when compiling
  // throws.
  const std::unique_ptr<lua_State, void (*)(lua_State*)> thread(luaL_newstate(), &lua_close);
  if (!thread) Fail("there is no memory for Lua");
  CompileChunk(thread.get(), source, chunkName);
}

reflect::Value LuaMachine::DoString(std::string_view source, const std::string& chunkName) {
  if (closed()) return {};
  const LuaState::Entry entry(*state_);
  CompileChunk(state_->main, source, chunkName);
  reflect::Value result;
  // The result has to be read inside the call, as the Entry pops it on return.
  entry.Call(&NoArguments, [&](reflect::Stack& stack) { result = stack.Read(stack.Top()); });
  return result;
}

LuaFunction LuaMachine::GetFunction(std::string_view path, bool logMissing) {
  if (closed()) return {};
  const LuaState::Entry entry(*state_);
  // `Hold` takes a registry reference, which keeps the function alive after the Entry has cleared
  // the stack.
  return PushFunction(state_->main, path, logMissing) ? LuaFunction(state_->Hold(state_->main, -1)) : LuaFunction();
}

void LuaMachine::SetGlobal(const std::string& name, const reflect::Value& value) {
  if (closed()) return;
  const LuaState::Entry entry(*state_);
  LuaStack stack(state_->main);
  lua_pushglobaltable(state_->main);
  stack.PushString(name);
  stack.Push(value);
  // The table lies beneath the key and the value. A raw set bypasses any `__newindex` on the
  // globals.
  lua_rawset(state_->main, -3);
}

// When the function is missing, neither callback runs.
void LuaMachine::CallByPath(std::string_view path, reflect::StackAction push, reflect::StackAction read,
                            bool logMissing) {
  if (closed()) return;
  const LuaState::Entry entry(*state_);
  const std::vector<int>* const keys = KeysOf(path);
  if (keys ? PushFunction(state_->main, path, logMissing, *keys) : PushFunction(state_->main, path, logMissing)) {
    entry.Call(push, read);
  }
}

const std::vector<int>* LuaMachine::KeysOf(std::string_view path) {
  for (const PathKeys& known : pathKeys_) {
    if (known.path == path) return &known.keys;
  }
  // Once full, the list stays as it is, and a new path is walked from its text at each call.
  if (pathKeys_.size() == kMostPathsKept) return nullptr;
  const std::optional<std::vector<std::string_view>> steps = StepsOf(path);
  if (!steps) return nullptr;
  // Never moved: an `__index` on the way may call in by another path while these keys are in use.
  pathKeys_.reserve(kMostPathsKept);
  PathKeys& added = pathKeys_.emplace_back(PathKeys{std::string(path), {}});
  for (const std::string_view name : *steps) {
    lua_pushlstring(state_->main, name.data(), name.size());
    // `luaL_ref` pops the name. The references are not given back one by one; they go with the
    // registry when Lua is closed.
    added.keys.push_back(luaL_ref(state_->main, LUA_REGISTRYINDEX));
  }
  return &added.keys;
}

size_t LuaMachine::memoryBytes() const {
  if (closed()) return 0;
  // Lua reports whole kilobytes and the remaining bytes separately: 1 and 512 make 1536.
  return size_t{1024} * lua_gc(state_->main, LUA_GCCOUNT) + lua_gc(state_->main, LUA_GCCOUNTB);
}

void LuaMachine::CollectGarbage() {
  if (!Application::IsMainThread()) return;
  // Works on a copy, since a finaliser may make a machine and so change the list.
  for (const auto& machine : std::vector(machines)) {
    const std::shared_ptr<LuaState> state = machine.lock();
    if (!state || !state->open()) continue;
    // Puts off the freeing if a finaliser closes this machine during the collection.
    const LuaState::Entry entry(*state);
    lua_gc(state->main, LUA_GCCOLLECT);
  }
}

void LuaMachine::AddMemoryPressure(size_t bytes) {
  if (!Application::IsMainThread()) return;
  for (const auto& machine : std::vector(machines)) {
    const std::shared_ptr<LuaState> state = machine.lock();
    // No Entry is needed here, as the state makes its own when it runs a collector step.
    if (state && state->open()) state->AddMemoryPressure(bytes);
  }
}

}  // namespace kelt
