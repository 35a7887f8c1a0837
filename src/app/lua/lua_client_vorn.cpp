/*
 * Starts the game's scripts on top of LuaClient and shuts them down once.
 */
#include "app/lua/lua_client_vorn.h"

#include "app/game_config.h"
#include "app/logger.h"
#include "app/lua/lua_const.h"
#include "app/lua/lua_load_file_vorn.h"
#include "app/my_run_time.h"
#include "platform/base/error.h"
#include "platform/base/log.h"

namespace kelt {

LuaChunkLoader* LuaClientVorn::InitLoader() { return &LuaLoadFileVorn::Instance(); }

void LuaClientVorn::OpenLibs() {
  // Set before the base class opens its libraries, so that it sees the choice.
  openLuaSocket = LuaConst::openLuaSocket;
  LuaClient::OpenLibs();
  machine().OpenLibrary(LuaLibrary::Cjson);
}

void LuaClientVorn::StartMain() {
  machine().DoFile("Common/Global.lua");
  machine().DoFile("PreMain.lua");
  // Looked up after both files have run, since they may define it.
  levelLoaded = machine().GetFunction("OnLevelWasLoaded");
  CallMain();
}

void LuaClientVorn::CallMain() {
  const LuaFunction preMain = machine().GetFunction("PreMain", false);
  if (!preMain) Fail("The scripts define no function PreMain");
  // Without a GameConfig the scripts receive false.
  preMain.Call(GameConfig::instance() && GameConfig::instance()->debugFlg);
}

void LuaClientVorn::OnApplicationQuit() {
  if (MyRunTime::intercept) return;
  Logger::Log("OnApplicationQuit");
  Destroy();
}

void LuaClientVorn::Destroy() {
  // The flag is set before "DisposeGame" runs, so a nested or repeated Destroy returns at once.
  if (std::exchange(disposed_, true)) return;
  if (hosting()) Guarded([this] { machine().Call("DisposeGame"); });
  LuaClient::Destroy();
}

}  // namespace kelt
