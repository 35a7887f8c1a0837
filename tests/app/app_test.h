#pragma once

#include <gmock/gmock.h>

#include <string>

#include "app/engine.h"
#include "app/game_config.h"
#include "app/log_help.h"
#include "app/lua/lua_client_vorn.h"
#include "platform/base/error.h"
#include "platform/world/scene_object.h"
#include "sdk/platform_data_all.h"
#include "support/client_test.h"

namespace kelt::test {

/// The client with its first scene's object, which waits inactive so that a test can set `config` first. It works from
/// local assets, so scripts are plain files.
class AppTest : public ClientTest {
 protected:
  AppTest() : main(SceneObject::Create("Main")) {
    main->SetActive(false);
    config = main->AddComponent<GameConfig>();
    config->useLocalAssets = true;
    config->useXXtea = config->useChangeName = config->useChangeSize = false;
  }

  PlatformData& edition() { return *PlatformDataAll::Resolve(config->platformTag); }

  /// Creates the configuration, and whatever else was added to `main`.
  void Activate() { main->SetActive(true); }

  /// Starts the client as far as "PreMain", with `script` as "PreMain.lua".
  void StartGame(const std::string& script = "function PreMain() end") {
    folder.Write("app/LuaPre/Common/Global.lua", "function OnLevelWasLoaded() end function DisposeGame() end");
    folder.Write("app/LuaPre/PreMain.lua", script);
    main->AddComponent<LogHelp>();
    main->AddComponent<Engine>();
    Activate();
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(LuaClient::instance()); })) << log.text();
  }

  /// The values of an expression, joined by blanks.
  std::string Show(const std::string& expression) {
    return Run("local values = table.pack(" + expression +
               ") for i = 1, values.n do values[i] = tostring(values[i]) end return table.concat(values, ' ')")
        .ToText();
  }

  Ref<SceneObject> main;
  Ref<GameConfig> config;
};

/// The same with the scripts running.
class GameTest : public AppTest {
 protected:
  void SetUp() override { StartGame(); }
};

}  // namespace kelt::test
