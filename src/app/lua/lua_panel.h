#pragma once

#include "app/lua/lua_behaviour.h"
#include "platform/base/log.h"

namespace kelt {

/// Forwards a UI panel's life to the functions registered as "Start", "OnEnable", "OnDisable", "OnDestroy" and
/// "OnRecycle".
class LuaPanel final : public LuaBehaviour {
 public:
  /// Whether the panel's object may go back to its pool when it is recycled.
  bool canPool = false;

  void OnRecycle() { _CallDelegate("OnRecycle"); }

 private:
  void Start() override { _CallDelegate("Start"); }
  void OnEnable() override { _CallDelegate("OnEnable"); }
  void OnDisable() override { _CallDelegate("OnDisable"); }
  void OnDestroy() override {
    Guarded([this] { _CallDelegate("OnDestroy"); });
    LuaBehaviour::OnDestroy();
  }
};

}  // namespace kelt
