#pragma once

#include <string>
#include <string_view>

#include "platform/base/application.h"

namespace kelt {

/// How the Lua host is set up.
class LuaConst {
 public:
  static constexpr bool openLuaSocket = true;
  static constexpr bool openLuaDebugger = false;
  static constexpr std::string_view osDir = "Android";

  /// The project's script folders, which are read only when working from local assets or local Lua.
  static std::string luaDir() { return Application::dataPath() + "/Lua"; }
  static std::string luaPreDir() { return Application::dataPath() + "/LuaPre"; }
  static std::string luaCfgDir() { return Application::dataPath() + "/LuaCfg"; }

  static std::string luaResDir() { return Application::persistentDataPath() + "/" + std::string(osDir) + "/Lua"; }
  static std::string zbsDir() { return luaResDir() + "/mobdebug/"; }
};

}  // namespace kelt
