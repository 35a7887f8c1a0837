#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/function.h"
#include "platform/world/component.h"

namespace kelt {

/// Keeps Lua functions under names, for a derived component to call. Those of an earlier Lua host count as gone.
class LuaBehaviour : public Component {
 public:
  /// A name that is taken keeps its function.
  void RegisterDelegate(const std::string& name, LuaFunction action);
  void RemoveDelegate(const std::string& name);

  /// Lets go of every function, as destruction does.
  void OnApplicationQuit() override;

 protected:
  /// Does nothing when no function has that name. A Lua error is thrown.
  template <class... Args>
  void _CallDelegate(std::string_view name, const Args&... args) {
    if (const LuaFunction function = Registered(name)) function.Call(args...);
  }

  void OnDestroy() override { ReleaseAll(); }

 private:
  friend void DescribeLuaBehaviours(reflect::Registry& types);

  LuaFunction Registered(std::string_view name);
  void ReleaseAll();

  std::map<std::string, LuaFunction, std::less<>> _callers;
  /// Removed functions, of which each later registration releases one.
  std::vector<LuaFunction> _useless;
};

}  // namespace kelt
