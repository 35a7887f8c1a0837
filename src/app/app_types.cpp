/*
 * Registers the app layer's types with the reflection registry, under the names by which they are
 * looked up. DescribeApp is the way in: it registers the constants defined here and then passes
 * the same registry to one function for each other part of the layer.
 */
#include "app/app_types.h"

#include "app/app_const.h"
#include "platform/reflect/registry.h"

namespace kelt {

// Declared here rather than in headers, as only DescribeApp needs them. A new part needs a
// declaration here and a call there; without the call its types stay unregistered, and the build
// does not complain.
void DescribeLogging(reflect::Registry& types);
void DescribeTicks(reflect::Registry& types);
void DescribeGameConfig(reflect::Registry& types);
void DescribeEngine(reflect::Registry& types);
void DescribeAppConfigInfo(reflect::Registry& types);
void DescribeEventManager(reflect::Registry& types);
void DescribeLuaBehaviours(reflect::Registry& types);
void DescribeReflectionBridge(reflect::Registry& types);
void DescribeOTManager(reflect::Registry& types);
void DescribeOtherUtil(reflect::Registry& types);
void DescribeCoroutineTask(reflect::Registry& types);
void DescribeUtil(reflect::Registry& types);
void DescribeStorage(reflect::Registry& types);
void DescribeLuaGlide(reflect::Registry& types);

namespace {

void DescribeConstants(reflect::Registry& types) {
  // Constants are handed over by value. The three fields go by address, so that the registry
  // reaches the variables themselves, and the two paths go as functions, so that nothing is
  // computed at registration.
  types.Class<AppConst>("AppConst")
      .Constant("AppName", AppConst::AppName)
      .Constant("AppPrefix", AppConst::AppPrefix)
      .Constant("TimerInterval", AppConst::TimerInterval)
      .Constant("GameFrameRate", AppConst::GameFrameRate)
      .Constant("DebugMode", AppConst::DebugMode)
      .Constant("ExampleMode", AppConst::ExampleMode)
      .Constant("UpdateMode", AppConst::UpdateMode)
      .Constant("AutoWrapMode", AppConst::AutoWrapMode)
      .Constant("UsePbc", AppConst::UsePbc)
      .Constant("UseLpeg", AppConst::UseLpeg)
      .Constant("UsePbLua", AppConst::UsePbLua)
      .Constant("UseCJson", AppConst::UseCJson)
      .Constant("UseSproto", AppConst::UseSproto)
      .Constant("LuaEncode", AppConst::LuaEncode)
      .Field("UserId", &AppConst::UserId)
      .Field("SocketPort", &AppConst::SocketPort)
      .Field("SocketAddress", &AppConst::SocketAddress)
      .Property("LuaBasePath", &AppConst::LuaBasePath)
      .Property("LuaWrapPath", &AppConst::LuaWrapPath);
  // Registered under a qualified name, unlike AppConst. The constant LUA holds "Lua", while the
  // other four hold their own names.
  types.Class<ResConfig>("Core.Common.ResConfig")
      .Constant("DLL", ResConfig::DLL)
      .Constant("GUI", ResConfig::GUI)
      .Constant("CONFIG", ResConfig::CONFIG)
      .Constant("LUA", ResConfig::LUA)
      .Constant("HERO", ResConfig::HERO);
}

}  // namespace

void DescribeApp(reflect::Registry& types) {
  DescribeConstants(types);
  DescribeLogging(types);
  DescribeTicks(types);
  DescribeGameConfig(types);
  DescribeEngine(types);
  DescribeAppConfigInfo(types);
  DescribeEventManager(types);
  DescribeLuaBehaviours(types);
  DescribeReflectionBridge(types);
  DescribeOTManager(types);
  DescribeOtherUtil(types);
  DescribeCoroutineTask(types);
  DescribeUtil(types);
  DescribeStorage(types);
  DescribeLuaGlide(types);
}

}  // namespace kelt
