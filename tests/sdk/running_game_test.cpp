/*
 * Starts a whole game on a simulated platform, then checks what its Lua scripts do. The activity
 * or the platform is set up before StartGame, and frames then advance through Step or StepUntil.
 */
#include "app/app_test.h"
#include "platform/gui/input/input.h"
#include "platform/host/desktop_activity.h"
#include "sdk/sdk_helper.h"

namespace kelt::test {
namespace {

using RunningGame = AppTest;

TEST_F(RunningGame, WithoutAConnectionASwitchRestartsAndOldActionsAreGone) {
  const auto activity = DesktopActivity::Install();
  activity->Answer("logout");
  activity->Answer("IsSupportSwitchLogin", 1);
  config->platformTag = PlatformDataEnum::alofa_and;
  StartGame();
  const auto restarts = [](const std::function<void()>& cause) {
    // The old client is kept to compare with, so a moment with no client at all doesn't count as a
    // restart.
    const Ref<LuaClient> before = LuaClient::instance();
    cause();
    return StepUntil([&] { return LuaClient::instance() && LuaClient::instance() != before; });
  };

  Run("local stale = function() error('stale action') end "
      "SDKHelper.instance:SetLoginHandler(stale, stale) SDKHelper.instance:SwitchLogin(stale)");
  ASSERT_TRUE(restarts([] { Engine::instance()->ReStartGame(false); }));
  EXPECT_TRUE(restarts([&] {
    // Either stale action would raise an error here if it had outlived the first restart, and its
    // text would reach the log.
    activity->Send("loginSuccess");
    activity->Send("onSwitchAccount");
  }));
  EXPECT_FALSE(log.Contains("stale action"));
}

TEST_F(RunningGame, TheBackKeyIsTheScriptsToHandle) {
  BehaveAs(Platform::Android);
  StartGame();
  Run("returns = 0 PanelManager = {ReturnPanel = function() returns = returns + 1 end}");
  Step();
  Input::InjectKeyTap(KeyCode::Escape);
  Step(5);
  EXPECT_EQ(Show("returns, SDKHelper.showExitPanel"), "1 false");
}

}  // namespace
}  // namespace kelt::test
