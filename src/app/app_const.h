#pragma once

#include <string>
#include <string_view>

#include "platform/base/application.h"

namespace kelt {

/// Facts about the application, for the scripts.
class AppConst {
 public:
  static constexpr std::string_view AppName = "KELT";
  static constexpr std::string_view AppPrefix = "KELT_";
  static constexpr int TimerInterval = 1;
  static constexpr int GameFrameRate = 30;
  static constexpr bool DebugMode = true;
  static constexpr bool ExampleMode = false;
  static constexpr bool UpdateMode = false;
  static constexpr bool AutoWrapMode = true;
  static constexpr bool UsePbc = true;
  static constexpr bool UseLpeg = true;
  static constexpr bool UsePbLua = true;
  static constexpr bool UseCJson = true;
  static constexpr bool UseSproto = true;
  static constexpr bool LuaEncode = false;

  static inline std::string UserId;
  static inline int SocketPort = 0;
  static inline std::string SocketAddress;

  /// Where an editor keeps the binding's sources.
  static std::string LuaBasePath() { return Application::dataPath() + "/Binding/Source/"; }
  static std::string LuaWrapPath() { return LuaBasePath() + "LuaWrap/"; }
};

/// The names of the resource groups that scripts pass to `Resourcer`.
class ResConfig {
 public:
  static constexpr std::string_view DLL = "DLL";
  static constexpr std::string_view GUI = "GUI";
  static constexpr std::string_view CONFIG = "CONFIG";
  static constexpr std::string_view LUA = "Lua";
  static constexpr std::string_view HERO = "HERO";
};

}  // namespace kelt
