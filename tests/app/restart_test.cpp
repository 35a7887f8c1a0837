#include <malloc.h>

#include "app/app_test.h"
#include "app/my_run_time.h"
#include "platform/gui/events/ui_hooks.h"
#include "platform/gui/events/ui_listener.h"
#include "platform/host/desktop_activity.h"
#include "platform/physics/box_collider.h"
#include "platform/world/frame_loop.h"
#include "support/project.h"

namespace kelt::test {
namespace {

// Every machine takes a number, and says it in each line that it logs.
constexpr const char* kScript = R"(
  local number = Util.GetInt("machines") + 1
  LocalPrefs.SetInt(Util.GetKey("machines"), number)
  local function saying(text) return function() Util.Log("[" .. text .. " " .. number .. "]") end end
  DisposeGame, OnApplicationQuit = saying("DisposeGame"), saying("OnApplicationQuit")
  PreMain = saying("PreMain")
  function Register()
    local button = SceneObject.Find("Button")
    Engine.instance:SetPauseCallback(saying("pause"))
    Engine.instance:AddPauseDelegate(saying("pause listener"))
    assert(EventManager.AddListener(Engine.instance, "event", "tag", saying("event")))
    UIUtil.GetComponent(button, "LuaUIEventListener"):RegisterDelegate("OnClick", saying("click"))
    Util.AddClick(button, saying("added click"))
  end
)";

class RestartTest : public AppTest {
 protected:
  void SetUp() override {
    button->KeepAcrossScenes();
    button->AddComponent<BoxCollider>();
    StartGame(kScript);
    EXPECT_EQ(Said(), "[PreMain 1]");
  }

  /// What the scripts have said since the last time.
  std::string Said() {
    std::string said;
    for (const std::string& line : log.texts(LogKind::Log)) said += line.starts_with('[') ? line : "";
    log.Clear();
    return said;
  }

  void RaiseEverything() {
    Application::SetPaused(true);
    Application::SetPaused(false);
    Run("EventManager.Trigger(Engine.instance, 'event')");
    button->ForEachComponent<UiEventHandler>([](UiEventHandler& handler) { handler.OnClick(); });
  }

  Ref<SceneObject> button = SceneObject::Create("Button");
};

TEST_F(RestartTest, OneFrameEndsTheOldMachineAndTheNextStartsANewOne) {
  UiHooks::onClick.Add([](const Ref<SceneObject>&) {});
  Run("leftover = 1 Engine.instance:ReStartGame(false)");
  EXPECT_EQ(Said(), "");
  Step();
  EXPECT_EQ(Said(), "[DisposeGame 1][OnApplicationQuit 1]");
  EXPECT_TRUE(UiHooks::onClick.empty());
  EXPECT_TRUE(LuaClientVorn::InvokeFunction("PreMain").IsNil());
  Step();
  EXPECT_EQ(Said(), "[PreMain 2]");
  EXPECT_EQ(Show("leftover"), "nil");
}

TEST_F(RestartTest, OldFunctionsAreNeverCalledAndDoNotBlockNewOnes) {
  Run("Register()");
  RaiseEverything();
  EXPECT_EQ(Said(), "[pause 1][pause listener 1][pause 1][event 1][click 1][added click 1]");

  Run("Engine.instance:ReStartGame(false)");
  Step(2);
  Said();
  RaiseEverything();
  EXPECT_THAT(log.errors(), ::testing::IsEmpty());
  EXPECT_EQ(Said(), "");

  Run("Register()");
  RaiseEverything();
  EXPECT_EQ(Said(), "[pause 2][pause listener 2][pause 2][event 2][click 2][added click 2]");
}

TEST_F(RestartTest, AHundredRestartsLeaveNothingBehind) {
  const auto restart = [this](int times) {
    for (int i = 0; i < times; ++i) {
      Run("Register() ballast = string.rep('x', 100000) Engine.instance:ReStartGame(false)");
      Step(3);
      log.Clear();
      Engine::ClearLogError();
    }
  };
  restart(5);
  const size_t objects = Objects::count();
  const size_t bytes = mallinfo2().uordblks;
  restart(100);
  EXPECT_EQ(Show("Util.GetInt('machines')"), "106");
  EXPECT_EQ(Objects::count(), objects);
  EXPECT_LT(mallinfo2().uordblks, bytes + 64 * 1024);
}

TEST_F(RestartTest, AScriptThatClearsTheGameRunsToItsEndFirst) {
  Run("Engine.instance:ClearGame(0) Util.Log('[still here]')");
  EXPECT_EQ(Said(), "[still here]");
  Step(3);
  EXPECT_EQ(Said(), "[DisposeGame 1][OnApplicationQuit 1]");
  EXPECT_FALSE(LuaClient::instance());
}

TEST_F(RestartTest, OfAClearAndARestartInOneFrameTheLaterCounts) {
  Run("Engine.instance:ClearGame(0) Engine.instance:ReStartGame(false)");
  Step(3);
  EXPECT_EQ(Said(), "[DisposeGame 1][OnApplicationQuit 1][PreMain 2]");
  Run("Engine.instance:ReStartGame(false) Engine.instance:ClearGame(0)");
  Step(3);
  EXPECT_EQ(Said(), "[DisposeGame 2][OnApplicationQuit 2]");
}

TEST_F(RestartTest, TheLauncherMayClearTheGameBeneathAScript) {
  Run(R"(function Update()
      LuaCallCSharpUtil.Invoke(AssetsBehaviour.instance, "ClearGame")
      ballast = string.rep("x", 100000)
    end)");
  Step(3);
  EXPECT_EQ(Said(), "[DisposeGame 1][OnApplicationQuit 1]");
  Engine::instance()->StartUp();
  EXPECT_EQ(Said(), "[PreMain 2]");
}

TEST_F(RestartTest, AFailingDisposeGameDoesNotStopTheRestart) {
  Run("function DisposeGame() error('broken') end Engine.instance:ReStartGame(false)");
  Step(2);
  EXPECT_TRUE(log.Contains("broken"));
  EXPECT_EQ(Said(), "[OnApplicationQuit 1][PreMain 2]");
}

TEST_F(RestartTest, ARenewedUpdateAddsNoSecondHostOrErrorHook) {
  Engine::instance()->StartUp();
  EXPECT_EQ(main->GetComponents<LuaClientVorn>().size(), 1u);
  Engine::ClearLogError();
  Log::Error("once");
  Log::Warning("never");
  EXPECT_EQ(Engine::GetLogError(), "once\n");
}

TEST_F(RestartTest, AnInterceptedQuitSkipsTheQuitHandlers) {
  MyRunTime::intercept = true;
  FrameLoop::Quit();
  EXPECT_FALSE(Engine::isQuitting());
  EXPECT_THAT(log.texts(LogKind::Log), ::testing::Not(::testing::Contains(::testing::EndsWith(" OnApplicationQuit"))));
}

TEST_F(RestartTest, QuittingTearsTheHostDownOnce) {
  FrameLoop::Quit();
  EXPECT_EQ(Said(), "[DisposeGame 1][OnApplicationQuit 1]");
  EXPECT_TRUE(Engine::isQuitting());
}

using AccountSwitchTest = AppTest;

TEST_F(AccountSwitchTest, LogsInAgainOnlyWhereTheChannelDoesNot) {
  const auto activity = DesktopActivity::Install();
  int logins = 0;
  activity->called().Add([&](const std::string& method, const auto&) { logins += method == "login"; });
  activity->Answer("isSupportFunc", 0);
  config->platformTag = PlatformDataEnum::alofa_and;
  StartGame();

  const struct {
    bool isSwitch;
    int channelLogsIn, logins;
  } cases[] = {{false, 0, 0}, {true, 1, 0}, {true, 0, 1}};
  for (const auto& each : cases) {
    activity->Answer("IsSupportSwitchLogin", each.channelLogsIn);
    Engine::instance()->ReStartGame(each.isSwitch);
    Step(2);
    EXPECT_EQ(logins, each.logins);
  }
}

using LuaHostTest = AppTest;

TEST_F(LuaHostTest, LocalLuaAloneReadsTheProjectsFolders) {
  folder.Write("app/LuaPre/Common/Global.lua", "");
  folder.Write("app/LuaPre/PreMain.lua", "function PreMain() end");
  folder.Write("app/LuaCfg/Config/Items.lua", "return 'config'");
  folder.Write("app/Lua/Game/Items.lua", "return 'lua'");
  config->useLocalAssets = false;
  config->useLocalLua = true;
  Activate();
  main->AddComponent<LuaClientVorn>();
  EXPECT_EQ(Show("(require 'Config.Items'), (require 'Game.Items')"), "config lua");
}

TEST_F(LuaHostTest, LocalAssetsWarmUpThePackagedShaders) {
  TestProject project;
  project.Write("Assets/Res/Shader/Shader.bundle/Water.shader",
                "@shader Game/Water\n@vertex\nvoid main() {}\n@fragment\nvoid main() {}\n");
  project.Install();
  StartGame();
  EXPECT_TRUE(StepUntil([&] { return Show("Resourcer.GetShader('Game/Water') ~= nil") == "true"; }));
}

TEST_F(LuaHostTest, ChunksComeFromLuaPreFirstAndThenByTheirName) {
  TestProject project;
  project.Write("Assets/LuaPre/Common/Global.lua", "")
      .Write("Assets/LuaPre/PreMain.lua", "function PreMain(debug) flag = debug end")
      .Write("Assets/LuaPre/ConfigEarly.lua", "return 'luapre'");
  for (const std::string name : {"ConfigEarly", "Items", "Skills"}) {
    project.Write("Assets/LuaCfg/Config/" + name + ".lua", "return 'config'");
    project.Write("Assets/Lua/" + name + ".lua", "return 'lua'");
  }
  project.Install();
  folder.Write("app/Lua/OnDisk.lua", "return 'disk'");
  config->useLocalAssets = false;
  config->debugFlg = true;
  Activate();
  main->AddComponent<LuaClientVorn>();

  EXPECT_EQ(Show("flag, (require 'ConfigEarly'), (require 'CONFIG.Items'), (require 'Game.Config.Skills')"),
            "true luapre config lua");
  EXPECT_THAT(ErrorOf("require 'OnDisk'"), ::testing::HasSubstr("OnDisk"));
  EXPECT_EQ(Show("require('cjson').encode({1}), type(require 'lpeg')"), "[1] table");
}

TEST_F(LuaHostTest, CallsByNamePassExactlyTheirArgumentsAndSkipWhatIsMissing) {
  StartGame("function PreMain() end Game = {Net = {Count = function(...) return select('#', ...) end}}");
  EXPECT_EQ(LuaClientVorn::InvokeFunction<int>("Game.Net.Count"), 0);
  EXPECT_EQ(LuaClientVorn::InvokeFunction<int>("Game.Net.Count", 1, "two"), 2);
  EXPECT_EQ(LuaClientVorn::InvokeFunction<std::optional<int>>("Game.Missing.Count"), std::nullopt);
  EXPECT_THROW(LuaClientVorn::CallLuaFunction("error", "boom"), Error);

  Run("Bag = {Open = function(...) got = table.pack(...) end} Util.CallMethod('Bag(Clone)', 'Open', {4, 5})");
  EXPECT_EQ(Show("got.n, got[1][2]"), "1 5");
}

TEST_F(LuaHostTest, CallsByNameFindWhatThePathHoldsAtTheTime) {
  StartGame(R"(function PreMain() end
    Game = setmetatable({}, {__index = function(_, name) return name == "Lent" and function() return "lent" end end})
    for i = 1, 100 do _G["Get" .. i] = function() return i end end)");
  const auto call = [](std::string_view path) { return LuaClientVorn::InvokeFunction(path).ToText(); };
  EXPECT_EQ(call("Game.Lent"), "lent");
  Run("Game.Own = function() return 'own' end");
  EXPECT_EQ(call("Game.Own"), "own");
  Run("Game.Own = function() return 'changed' end");
  EXPECT_EQ(call("Game.Own"), "changed");
  Run("Game = {Own = function() return 'new table' end}");
  EXPECT_EQ(call("Game.Own"), "new table");
  EXPECT_EQ(call("Game.Lent"), "");
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(call(fmt::format("Get{}", i)), std::to_string(i));
  EXPECT_EQ(call("Game.Own."), "");
  EXPECT_EQ(call("a.b.c.d.e.f.g.h.i.j.k"), "");
}

}  // namespace
}  // namespace kelt::test
