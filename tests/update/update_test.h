/*
 * Runs a client of the small game against a local server, both starting at version 1.0.0. The
 * constructor builds and publishes the game and sets up the server's answers; Launch points the
 * client at that server and loads the first scene. Nothing moves by itself after that: the Await
 * methods step frames until a condition holds, reading the shared log or the client's static
 * state. The other helpers read the dialog, click in it, and compare the player's cache with the
 * published tree. Whatever a test changes in cache or server before Launch is there for the
 * client's first request.
 */
#pragma once

#include <gmock/gmock.h>

#include "app/game_config.h"
#include "app/util/local_prefs.h"
#include "assets/asset_const.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/screen.h"
#include "platform/gui/input/input.h"
#include "platform/gui/widgets/label.h"
#include "platform/reflect/settings.h"
#include "platform/script/lua_client.h"
#include "platform/world/content/package.h"
#include "platform/world/content/scenes.h"
#include "platform/world/scene_object.h"
#include "small_game.h"
#include "support/client_test.h"
#include "ui/scene.h"
#include "update/assets_behaviour.h"
#include "update/loading_panel.h"
#include "update/version_mgr.h"

namespace kelt::test {

/// A player who has installed version 1.0.0 of the small game, and its server. The client runs in this process.
class UpdateTest : public ClientTest {
 protected:
  UpdateTest() {
    game.Release();
    game.ServeOn(server);
    Screen::SetResolution(160, 90);
  }

  /// Loads the first scene, as the program does.
  void Launch(const std::vector<std::string>& settings = {}) {
    // The order matters: the packaged settings go in first, the test server's addresses over them,
    // and the test's own settings last, so that they win.
    ProjectSettings::SetAll(Package::Open(folder / "app").settings);
    ProjectSettings::Set("PlatformData.host", server.Url());
    ProjectSettings::Set("PlatformData.webUrl", server.Url());
    for (const std::string& setting : settings) ProjectSettings::SetFromText(setting);
    ASSERT_TRUE(Scenes::Load("Start"));
  }

  /// Steps until the condition holds, and ends the test when it never does.
  void Await(const std::function<bool()>& condition, double secondsPerFrame = 0.004) {
    // A failure prints the log so far, which shows the state where the chain stopped.
    if (!StepUntil(condition, secondsPerFrame)) Fail("Waited in vain, after:\n{}", log.text());
  }
  void AwaitGame() {
    Await([] { return static_cast<bool>(LuaClient::instance()); });
  }
  void Play(const std::vector<std::string>& settings = {}) {
    Launch(settings);
    AwaitGame();
  }
  /// Returns the message of the two-button dialog.
  std::string AwaitDialog(double secondsPerFrame = 0.004) {
    Await([] { return static_cast<bool>(AssetsBehaviour::confirmGo); }, secondsPerFrame);
    Step();
    return TextAt(AssetsBehaviour::confirmGo, "txt_label");
  }
  void Retry() { Click(AssetsBehaviour::confirmGo, "btn_ok"); }

  // A panel's children, by their paths below "trsContent".
  static Ref<Transform> Child(const Ref<SceneObject>& panel, const std::string& path) {
    return panel->transform().Find("trsContent/" + path);
  }
  static std::string TextAt(const Ref<SceneObject>& panel, const std::string& path) {
    return Child(panel, path)->GetComponent<Label>()->text();
  }
  static void Click(Ref<SceneObject> panel, const std::string& path, int times = 1) {
    // The point is worked out once, before the first click, so repeated clicks land on the same
    // spot even if the panel changes meanwhile.
    const Vector3 point = Scene::instance()->uiCamera2D()->WorldToScreenPoint(Child(panel, path)->position());
    for (int click = 0; click < times; ++click) {
      Input::InjectClick({point.x, point.y});
      Step(3, 0.001);
    }
  }

  std::string states() const { return StatesIn(log.text()); }
  static std::string Cached(const std::string& name) { return AssetConst::localCacheURI + name; }
  /// Also before the launch.
  void WriteCache(const std::string& name, std::string_view content) {
    // Goes by the test folder's own path, and not through AssetConst::localCacheURI as Cached
    // does.
    folder.Write("data/assets_36f1/" + name, content);
  }
  std::string Published(const std::string& name) const { return folder.Read("published/server/and/" + name); }
  // Reads the server's tree as it is now. A CRC that should describe an older version must be
  // taken before the next Publish.
  uint32_t PublishedCrc(const std::string& key) const {
    return crypto::Crc32(AsBytes(Published("assets/" + key + ".pakx")));
  }

  // Keeps a reference to the inherited `folder`, which is built before this member and outlives
  // it.
  SmallGame game{folder};
  HttpServer server;
  VersionMgr& versions = VersionMgr::instance();
  AssetsBehaviour& launcher = AssetsBehaviour::instance();
};

}  // namespace kelt::test
