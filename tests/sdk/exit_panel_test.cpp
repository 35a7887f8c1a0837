/*
 * Checks the game's own exit panel, from the request through its loading to its closing. The
 * fixture drives the loading each frame, and the tests wait on the static exitPanel and
 * showExitPanel.
 */
#include "app/tick.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/files.h"
#include "platform/gui/input/input.h"
#include "platform/gui/widgets/label.h"
#include "platform/world/frame_loop.h"
#include "sdk/channel_test.h"
#include "support/project.h"

namespace kelt::test {
namespace {

class ExitRequest : public ChannelTest {
 protected:
  ExitRequest() {
    StartAndroid("vaskor_and_new");
    // With this answer the adapter shows our panel.
    activity->Answer("isSupportExit", 2);
    // In place of the driver and the launcher.
    FrameLoop::On(FramePhase::Animate).Add([] {
      // Without these steps the load would never finish and the waits would fail.
      TickManager::GetIns().Update(kFrameSeconds);
      AssetMgr::instance().Step();
      Resourcer::Step();
    });
  }
};

TEST_F(ExitRequest, BeforeTheScriptsRunTheBackKeyTogglesOurOwnPanel) {
  TestProject project;
  project.Write("Assets/Res/MAIN/UI_ExitPanel.template", R"({"components": [{"type": "ExitPanel"}], "children": [
      {"name": "trsContent", "children": [{"name": "txt_label", "components": [{"type": "Label"}]}]}]})");
  files::WriteWhole(AssetConst::localStreamURI + "main/ui_exitpanel.pakx", project.BuildBundle("main/ui_exitpanel"));
  GameConfig::instance()->LanguageStrList = {"ExitGame|||'Leave?'"};
  GameConfig::instance()->LoadConfigFile();

  // The second round proves that closing leaves nothing behind that stops the panel from opening
  // again.
  for (int round = 0; round < 2; ++round) {
    Input::InjectKeyTap(KeyCode::Escape);
    Await([] { return SDKHelper::exitPanel != nullptr; });
    const Ref<SceneObject> panel = SDKHelper::exitPanel;
    EXPECT_THAT(panel->GetComponentInChildren<Label>()->text(), testing::HasSubstr("Leave?"));

    Input::InjectKeyTap(KeyCode::Escape);
    // This reference turns null once the panel is destroyed.
    Await([&] { return !panel; });
    EXPECT_FALSE(SDKHelper::showExitPanel);
  }
}

// No bundle is written here, so the load fails and must reset showExitPanel.
TEST_F(ExitRequest, APanelThatCannotBeLoadedDoesNotBlockTheNextRequest) {
  Run("sdk:DoExit()");
  Await([] { return !SDKHelper::showExitPanel; });
  EXPECT_TRUE(log.Contains("SDKParent.GetExitPanel() loaded:false"));
}

}  // namespace
}  // namespace kelt::test
