#pragma once

#include <string_view>

#include "platform/script/lua_client.h"

namespace kelt {

/// The game's Lua host. The driver adds it when the update is through, and destroys it for a restart. It runs
/// "Common/Global.lua" and "PreMain.lua", calls "PreMain", and calls "DisposeGame" before its machine closes.
class LuaClientVorn final : public LuaClient {
 public:
  /// Calls the global function at a dotted path. Without a host, or without the function, it does nothing. A Lua error
  /// is thrown. Main thread only.
  template <class... Args>
  static void CallLuaFunction(std::string_view funcName, const Args&... args) {
    InvokeFunction<void>(funcName, args...);
  }

  /// The same, with the first result; nil when nothing ran. `InvokeFunction<std::optional<int>>` converts it.
  template <class Result = reflect::Value, class... Args>
  static Result InvokeFunction(std::string_view funcName, const Args&... args) {
    LuaMachine* const state = GetMainState();
    return state ? state->Call<Result>(funcName, args...) : Result();
  }

  void Destroy() override;

 private:
  LuaChunkLoader* InitLoader() override;
  void OpenLibs() override;
  void StartMain() override;
  void CallMain() override;
  void OnApplicationQuit() override;

  bool disposed_ = false;
};

}  // namespace kelt
