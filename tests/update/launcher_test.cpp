// The launcher's panels and dialogs, made of the sample's templates and worked with the mouse.

#include "app/engine.h"
#include "app/language.h"
#include "downloads.h"
#include "platform/base/descriptor.h"
#include "platform/base/event.h"
#include "platform/base/text.h"
#include "platform/gfx/textures/image.h"
#include "platform/gfx/textures/texture.h"
#include "platform/gui/controls/progress_bar.h"
#include "platform/gui/controls/text_list.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/sprite.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/reflect/class.h"
#include "scene/map_terrain.h"
#include "scene/scene_loader.h"
#include "sdk/sdk_helper.h"
#include "support/pixels.h"
#include "support/virtual_display.h"
#include "support/walk_grid.h"
#include "update/log_panel.h"
#include "update_test.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

// Adds to the update tests what the launcher's own tests share: a look at the loading panel, waits
// for texts and panels, and runs of the real program. The panels are reached through static
// references that the launcher fills in while frames run, so a test has to wait for one before it
// uses it.
class Launcher : public UpdateTest {
 protected:
  // Dereferences the static panel without a check, so call it only once the panel exists.
  static LoadingPanel& loading() { return *AssetsBehaviour::_loadPanel; }
  static Ref<SceneObject> loadingObject() { return &loading().owner(); }

  // The panel is tested before its text because the wait usually begins before the panel is made.
  // The text must match the whole label.
  void AwaitText(const std::string& text) {
    Await([&] { return AssetsBehaviour::_loadPanel && loading().stateDes->text() == text; });
  }
  // Takes the reference by reference, so that the launcher's assignment during the wait is seen
  // here. A copy would stay empty and the wait would not end.
  template <class T>
  void AwaitShown(const Ref<T>& panel) {
    Await([&] { return static_cast<bool>(panel); });
    Step(2);
  }
  /// The program itself, on the installed game and with the server at `address`.
  process::Result RunTheClient(const std::string& address, const std::vector<std::string>& options) const {
    // The same address serves as host and as web address, so one server answers for both. The
    // caller's options follow these settings.
    std::vector<std::string> arguments = {folder / "app",
                                          "--data",
                                          folder / "data",
                                          "--set",
                                          "PlatformData.host=" + address,
                                          "--set",
                                          "PlatformData.webUrl=" + address};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return process::Run({KELT_PROGRAMS "/kelt", arguments});
  }
  // Writes three files, a number that the tests of the hidden taps count before and after the
  // deletion.
  void WriteAddressFiles() {
    for (const char* name : {"hostURL.txt", "sourcesUpdateURL.txt", "versionFileURL.txt"}) WriteCache(name, "x");
  }
};

TEST_F(Launcher, TheLoadingPanelReplacesTheBackgroundAndFollowsTheUpdate) {
  game.WriteNote("Notes/A", "second");
  game.Publish("1.0.1");
  // Holds the answer to the mode check back, so that the background panel can be seen and the
  // address of the sources changed before the update goes on.
  server.Route("/server/curTimeT", Reply{.body = ModeAnswer(), .stallBeforeHead = true});
  Launch({"PlatformData.useDB=true"});
  AwaitShown(AssetsBehaviour::_bgPanel);
  EXPECT_EQ(AssetsBehaviour::_bgPanel->transform().parent(), Scene::instance()->uiLayer2D());

  HttpServer files;
  // Stops after 255 of 1000 bytes, which is 25.5 percent. The label and the slider are both
  // expected at 25, so the half percent is dropped, not rounded up.
  files.Route("/and/assets/config/vorn.db", Reply{.body = std::string(1000, 'x'), .stallAfter = 255});
  VersionMgr::SetSourcesUpdateURL(files.Url());
  server.Resume();
  AwaitText("CheckDownload25%");
  EXPECT_FALSE(AssetsBehaviour::_bgPanel);
  EXPECT_FLOAT_EQ(loading()._slider->value(), 0.25f);
  // The highlight turns with the slider: a quarter of a turn back from 360 degrees is 270.
  EXPECT_NEAR(loading()._highLight->localEulerAngles().z, 270, 0.01);
  EXPECT_EQ(loading().version->text() + " " + loading().newVersion->text(), "1.0.0 1.0.1");
  EXPECT_EQ(loading().gameTip->text(), "GameTip");

  // The address goes back before the stalled reply is let go, because the second server has a
  // route for this one file and could not serve the downloads that follow.
  VersionMgr::SetSourcesUpdateURL(server.Url());
  files.Resume();
  AwaitText("LoadAssetToMembery1/4");
  AwaitText("UpdateFinish");
  EXPECT_EQ(loading()._slider->value(), 1);
  Await([] { return loading().Certificate->text() == "Licence 7"; });
  loading().SetSliderValue(0.05f);
  EXPECT_FLOAT_EQ(loading()._highSprite->alpha(), 0.5f);

  AwaitGame();
  Run("AssetsBehaviour.instance:SetLoadPanelIsNormalLoader(true)");
  EXPECT_FALSE(loading().stateDes->owner().activeSelf());
  // Taken while the panel still exists. The reference turns false when the object is destroyed,
  // which is what the check below needs, whereas loadingObject() would go through the panel
  // itself.
  const Ref<SceneObject> panel = loadingObject();
  Run("AssetsBehaviour.instance.loadingPanelStatus = LoadingPanelStatus.LoadingPanel_None");
  Step(2);
  EXPECT_FALSE(panel);
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Launcher, TheBackgroundsTakeTurnsAndTheEditionsPictureCoversThem) {
  // The picture has to lie in the cache before the game starts, since the launcher loads it from
  // there by itself.
  WriteCache("loadbg.jpg", AsText(files::ReadBytes(kSampleGame + "/Assets/Launcher/dusk.jpg")));
  Play();
  // Ten frames of no length give the picture time to load without moving the clock that changes
  // the backgrounds.
  Step(10, 0);
  ASSERT_TRUE(launcher.loadBgTexture);
  EXPECT_EQ(loading().bgNew->mainTexture(), launcher.loadBgTexture);

  std::vector<Ref<Texture>> shown{loading().bg->mainTexture()};
  std::vector<int> changes;
  for (int turn = 1; turn <= 7; ++turn) {
    // Each turn lasts just over five seconds, the time after which the next background is due.
    Step(1, 5.01);
    // Compares with the last picture only, so one that comes round again is recorded as a change.
    if (loading().bg->mainTexture() == shown.back()) continue;
    shown.push_back(loading().bg->mainTexture());
    changes.push_back(turn);
  }
  // The picture stays the same at turns 1 and 6. With the one from the start, `shown` then holds
  // six entries: index 1 is from turn 2 and index 5 from turn 7. Their being equal shows that the
  // round repeats after five turns.
  ASSERT_THAT(changes, ElementsAre(2, 3, 4, 5, 7));
  EXPECT_EQ(shown[5], shown[1]);

  launcher.DestroyLoadPanel();
  Step();
  EXPECT_FALSE(launcher.loadBgTexture);
}

TEST_F(Launcher, ANewAppIsOfferedUnderTheRightCaptionsAndNothingIsStored) {
  // A higher first number leads to the offer of a new app, where 1.0.1 in the other tests leads to
  // a download. The chain of states must then end at loadVersionData, with nothing written to the
  // cache.
  game.Publish("2.0.0");
  std::string opened;
  Application::urlOpened().Add([&](const std::string& url) { opened = url; });
  Launch();
  EXPECT_EQ(AwaitDialog(), "NeedUpdate");
  EXPECT_THAT(states(), EndsWith("loadVersionData none"));
  EXPECT_THAT(files::ListFiles(Cached("")), IsEmpty());
  const Ref<SceneObject> dialog = AssetsBehaviour::confirmGo;
  EXPECT_EQ(TextAt(dialog, "txt_label2"), "SuggestDownload");
  EXPECT_EQ(TextAt(dialog, "btn_ok/Label") + " " + TextAt(dialog, "btn_cancel/Label"), "Confirm Cancel");
  Click(dialog, "btn_ok");
  EXPECT_EQ(opened, server.Url());
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(Launcher, ANetworkErrorIsSilentWhileTheEngineStillChecksTheNetwork) {
  server.Route("/server/curTimeT", Reply{.drop = true});
  Application::SetReachability(Reachability::NotReachable);
  Launch();
  Engine::instance()->isNeedCheckNet = true;
  // Waits for the error itself first, so that the frames after it prove that the dialog is held
  // back and not merely late.
  Await([&] { return states().ends_with("error none"); });
  Step(20);
  EXPECT_FALSE(AssetsBehaviour::confirmGo);

  // The test does not reset the flag. It only lets time pass, in frames of 0.2 seconds, until the
  // dialog appears.
  EXPECT_EQ(AwaitDialog(0.2), "Reconnet");
  EXPECT_EQ(TextAt(AssetsBehaviour::confirmGo, "btn_cancel/Label"), "ExitGame");
  Click(AssetsBehaviour::confirmGo, "btn_cancel");
  EXPECT_TRUE(Application::quitRequested());
}

// Mounting needs a mount namespace of its own, so each test runs again in a child that has one, and only there.
class OnASmallDisk : public Launcher {
 protected:
  // A return from SetUp does not keep GoogleTest from running the body, so the outcome is kept in
  // inChild_ and each test begins by checking it. Outside the child nothing is mounted, and a body
  // that went on would work on the real disk.
  void SetUp() override {
    inChild_ = RunInOwnMountNamespace();
    if (inChild_) MountVolumes();
  }
  // Called from SetUp and not from a constructor, so the derived class is complete and its volume
  // members exist by then.
  virtual void MountVolumes() = 0;

  bool inChild_ = false;
};

class LauncherOnASmallDisk : public OnASmallDisk {
 protected:
  // Runs before SetUp, so the game is published before the volume is mounted. The 1,048,576 bytes
  // of noise become 2,097,152 hex digits of four bits each, which cannot be packed to much less
  // than 1 MiB.
  LauncherOnASmallDisk() {
    // Larger than the volume however well it packs.
    game.WriteNote("Notes/A", crypto::ToHex(AsBytes(Noise(1 << 20))));
    game.Publish("1.0.1");
  }

  void MountVolumes() override { cache.Mount(); }

  // Sees the dialog after so many downloads of the preload file, and no more while it waits for the player.
  void ExpectNotEnoughAfterDownloads(int least, int most) {
    EXPECT_EQ(AwaitDialog(), "NotEnough");
    // Counts afresh at each call, so that the number before the wait can be compared with the one
    // after it.
    const auto downloads = [&] { return std::ranges::count(BundlesAskedOf(server), "notes/a"); };
    const auto tried = downloads();
    EXPECT_GE(tried, least);
    EXPECT_LE(tried, most);
    // Ten seconds of game time, in which a repeated download would show up as another request.
    Step(100, 0.1);
    EXPECT_EQ(downloads(), tried);
  }

  void ExpectTheRetryToFinish() {
    server.ClearRequests();
    Retry();
    AwaitGame();
    // The states go from the failed loadPreFiles straight on to checkServerDeliver, so the retry
    // picks up at the step that failed and does not start the update again.
    EXPECT_THAT(states(), testing::HasSubstr("loadPreFiles error none checkServerDeliver"));
    // Equal sizes show that the bundle was stored whole, with no part left over from the failed
    // attempt.
    EXPECT_EQ(files::Size(Cached("notes/a.pakx")), std::ssize(Published("assets/notes/a.pakx")));
  }

  // Only names the folder here; it is mounted in MountVolumes, and so only in the child.
  CacheVolume cache{folder / "data/assets_36f1"};
};

TEST_F(LauncherOnASmallDisk, AFullCacheShowsNotEnoughAndARetryGoesOnOnceThereIsRoom) {
  if (!inChild_) return;
  Launch();
  // The version list gives the bundle's size, which is more than the volume holds.
  ExpectNotEnoughAfterDownloads(0, 0);
  const auto size = std::ssize(Published("assets/notes/a.pakx"));
  EXPECT_TRUE(log.Contains(LogKind::Warning,
                           fmt::format("{} would send {} bytes, more than the ", server.Url("/and/assets/"), size)));
  cache.Remount("size=16m");
  ExpectTheRetryToFinish();
}

TEST_F(LauncherOnASmallDisk, AListWithoutSizesStillShowsNotEnoughOnceTheDownloadsFail) {
  if (!inChild_) return;
  // As an older server lists its bundles.
  const std::string list = Published("version.txt");
  // Keeps the first two fields with their semicolons and drops the sizes, which are in the third.
  // In "a;b;c" the inner search finds 1, the outer one starts at 2 and finds 3, and the first four
  // characters, "a;b;", remain.
  server.Serve("/and/version.txt", list.substr(0, list.find(';', list.find(';') + 1) + 1));
  Launch();
  // With no size in the list the launcher must try at least once to learn that the bundle does not
  // fit. The upper bound catches a download that is repeated without end.
  ExpectNotEnoughAfterDownloads(1, 4);
  // The bundle states its length, which is more than the volume holds, so none of it is written.
  EXPECT_TRUE(log.Contains(LogKind::Error, "notes/a.pakx would send "));
  EXPECT_TRUE(log.Contains(LogKind::Error, " bytes free on the disk"));
}

TEST_F(LauncherOnASmallDisk, AReadOnlyCacheShowsNotEnoughAndARetryGoesOnOnceItIsWritable) {
  if (!inChild_) return;
  // Makes room for the bundle first, so that the write protection alone can be the cause of the
  // dialog.
  cache.Remount("size=16m");
  cache.SetReadOnly(true);
  Launch();
  ExpectNotEnoughAfterDownloads(1, 4);
  cache.SetReadOnly(false);
  ExpectTheRetryToFinish();
}

TEST_F(Launcher, ListedSizesThatAddUpPastAnyNumberShowNotEnough) {
  game.WriteNote("Notes/A", "second");
  game.WriteNote("Notes/B", "second");
  game.Publish("1.0.1");
  std::vector<std::string> fields = text::Split(Published("version.txt"), ';');
  // Each size is 2 to the power of 62, so their sum is 2 to the power of 63, one more than a
  // signed 64-bit number can hold. The warning below must name the largest such number,
  // 9223372036854775807, and not a negative sum that would seem to fit.
  fields.at(2) = "notes/a_4611686018427387904,notes/b_4611686018427387904";
  server.Serve("/and/version.txt", text::Join(fields, ";"));
  // Names both bundles as preload files, so that both sizes enter the sum.
  server.Serve("/and/preloadFiles.txt", "1.0.1;notes/a,notes/b;");
  Launch();
  EXPECT_EQ(AwaitDialog(), "NotEnough");
  EXPECT_TRUE(log.Contains(LogKind::Warning, " would send 9223372036854775807 bytes, more than the "));
  EXPECT_THAT(BundlesAskedOf(server), testing::IsEmpty());
}

// Writes to the file until the volume has no room left.
void FillUp(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // Leaves only this function when it fails; the test that called it goes on, marked as failed.
  ASSERT_TRUE(file);
  const std::vector<char> block(1 << 16);
  // A full volume makes fwrite return less than it was given, which ends the loop.
  while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
  }
  std::fclose(file);
}

// A map whose terrain, or whose scene, only the server has.
class MapOnASmallDisk : public OnASmallDisk, public testing::WithParamInterface<std::string> {
 protected:
  MapOnASmallDisk() {
    game.Write("Assets/Res/Terrains/Cave.bytes", TerrainFile({"."})).Write("Assets/Res/Scenes/Cave.scene", "{}");
    // The parameter is the folder of the bundles kept out of the package. With "terrains" the
    // cave's scene is still at hand and only its terrain must be fetched, and with "scenes" it is
    // the other way round.
    game.offPackage = Json::List({"far/*", GetParam() + "/*"});
    game.Release();
  }
  void MountVolumes() override {
    cache.Mount();
    cache.Remount("size=16m");
  }

  // Plays, lets `prepare` take the disk's room away, and starts a switch to the cave; `before` runs first in Lua.
  void StartTheSwitchToTheCave(const std::function<void()>& prepare, std::string_view before = "") {
    // The game must be running before `prepare` takes the room away, or the launcher would meet
    // the full disk first and the switch would not be reached.
    Play();
    SceneObject::Create("Loader")->AddComponent<SceneLoader>();
    prepare();
    // Doubled braces stand for single ones in fmt, and the lone pair takes `before`. The request
    // to the server is replaced by an empty function, and the last line gives its answer by hand.
    // `failed` and `arrived` are globals that stay nil until their callbacks run, which the checks
    // for "not failed" and "not arrived" rely on.
    Run(fmt::format(R"(
      GameSceneManager = {{IReqGotoScene = function() end, OnGotoSceneFailed = function() failed = true end}}
      {}
      local manager = SceneManager.GetIns()
      manager:GotoScene('5', 1, 'Cave', nil, function(id) arrived = id end, nil, 0)
      manager:LuaOnRsp0x0302('5', 'Cave'))",
                    before));
  }
  void AwaitNotEnoughWhenEnteringTheCave() {
    StartTheSwitchToTheCave(fill);
    EXPECT_EQ(AwaitDialog(0.05), "NotEnough");
    const auto tries = std::ranges::count(BundlesAskedOf(server), GetParam() + "/cave");
    EXPECT_GE(tries, 1);
    EXPECT_LE(tries, 4);
    EXPECT_TRUE(log.Contains(LogKind::Error, "cannot store " + GetParam() + "/cave"));
    // Only a missing terrain is logged in this way, so the message must be there for one parameter
    // and absent for the other.
    EXPECT_EQ(log.Contains(LogKind::Error, "can't load terrain data:Cave"), GetParam() == "terrains");
    // Nothing more is tried, and nothing is told the scripts, while the player is asked.
    Step(100, 0.1);
    EXPECT_EQ(std::ranges::count(BundlesAskedOf(server), GetParam() + "/cave"), tries);
    EXPECT_TRUE(Eval<bool>("not failed and not arrived"));
  }
  void ExpectARetryToEnterTheCave() {
    Retry();
    // Compares with the number 5 although the switch was asked for with the string '5'. Lua does
    // not hold the two equal, so the callback must pass a number.
    Await([&] { return Eval<bool>("arrived == 5"); }, 0.05);
    EXPECT_EQ(Scenes::activeSceneName(), "Cave");
    EXPECT_TRUE(MapTerrain::GetInstance().IsWalkable({}));
    EXPECT_TRUE(Eval<bool>("not failed"));
  }

  // Set by the test before it calls AwaitNotEnoughWhenEnteringTheCave, since calling an empty
  // std::function throws.
  std::function<void()> fill;
  CacheVolume cache{folder / "data/assets_36f1"};
};

TEST_P(MapOnASmallDisk, AFullDiskShowsNotEnoughAndARetryEntersTheMapOnceThereIsRoom) {
  if (!inChild_) return;
  // Lies inside the mounted cache folder, so it uses up that volume's room and its removal gives
  // the room back.
  const std::string filler = folder / "data/assets_36f1/filler";
  fill = [&] { FillUp(filler); };
  AwaitNotEnoughWhenEnteringTheCave();
  files::RemoveAll(filler);
  ExpectARetryToEnterTheCave();
}

TEST_P(MapOnASmallDisk, AReadOnlyDiskShowsNotEnoughAndARetryEntersTheMapOnceItIsWritable) {
  if (!inChild_) return;
  fill = [&] { cache.SetReadOnly(true); };
  AwaitNotEnoughWhenEnteringTheCave();
  cache.SetReadOnly(false);
  ExpectARetryToEnterTheCave();
}

// Another dialog is asked for at every frame while the switch asks for its own, which is dropped while that one is on
// its way or replaced once it is shown.
TEST_P(MapOnASmallDisk, ASwitchWhoseDialogMakesWayForAnotherGoesOnOnceThatOneIsAnswered) {
  if (!inChild_) return;
  StartTheSwitchToTheCave([&] { cache.SetReadOnly(true); }, "AssetsBehaviour.instance:CreateLoadPanel()");
  const auto askAnother = [&] {
    Run("AssetsBehaviour.Confirm('Notice', 'Another', '', function() answered = true end, nil, true)");
  };
  // Asks once a frame until the log shows that the switch has asked for its own dialog, so the two
  // requests are sure to meet.
  Await(
      [&] {
        askAnother();
        return log.Contains("msg:NotEnough");
      },
      0.05);
  for (int frame = 0; frame < 10; ++frame) {
    askAnother();
    Step(1, 0.05);
  }
  // The disk is mended before the dialog is answered, so the next attempt of the switch can
  // succeed.
  cache.SetReadOnly(false);
  EXPECT_EQ(AwaitDialog(0.05), "Another");
  // As the update's dialogs do, the panel below shows the versions.
  EXPECT_EQ(loading().version->text(), VersionMgr::instance().GetShowVersion());
  EXPECT_EQ(loading().newVersion->text(), VersionMgr::instance().GetShowNewVersion());
  EXPECT_FALSE(loading().version->text().empty());
  // For ten seconds the switch must neither fail nor go on, although the dialog on the screen is
  // not its own.
  Step(100, 0.1);
  EXPECT_TRUE(Eval<bool>("not failed and not arrived"));

  // Answers the other dialog, which sets `answered`, and that alone must set the waiting switch
  // going again.
  Retry();
  Await([&] { return Eval<bool>("arrived == 5"); }, 0.05);
  EXPECT_EQ(Scenes::activeSceneName(), "Cave");
  EXPECT_TRUE(Eval<bool>("answered and not failed"));
}

TEST_P(MapOnASmallDisk, ASwitchWhoseDialogIsNeverShownFails) {
  if (!inChild_) return;
  StartTheSwitchToTheCave([&] { cache.SetReadOnly(true); });
  // As a script may, whenever it changes its screens.
  Await(
      [&] {
        // Clears the dialog at every frame, before it can be shown. The switch must then report
        // failure to the scripts and not wait for an answer that cannot come.
        AssetsBehaviour::ClearWindow();
        return Eval<bool>("failed == true");
      },
      0.05);
  EXPECT_TRUE(log.Contains("msg:NotEnough"));
  EXPECT_TRUE(log.Contains(LogKind::Error,
                           GetParam() == "terrains" ? "its terrain did not load" : "no dialog could ask the player"));
  EXPECT_TRUE(Eval<bool>("not arrived"));
}

// The values are used as bundle folders, as in "terrains/cave", and so must match the game's. Each
// of the four tests runs once for each value.
INSTANTIATE_TEST_SUITE_P(ServerOnly, MapOnASmallDisk, testing::Values("terrains", "scenes"));

// The whole data folder on a volume of its own, empty as on a first start.
class DataFolderOnASmallDisk : public OnASmallDisk {
 protected:
  // Sixteen file entries are few enough for FillUp to use them up quickly with empty files.
  void MountVolumes() override { volume.Mount("size=16m,nr_inodes=16"); }
  /// Takes every file entry that the volume has, so that no folder can be made either.
  void FillUp() {
    // Ends at the first file that cannot be opened. Each file is closed at once, as it keeps its
    // entry without being open.
    for (int file = 0; std::FILE* filler = std::fopen(Filler(file).c_str(), "wb"); ++file) std::fclose(filler);
  }
  std::string Filler(int file) const { return folder / fmt::format("data/filler{}", file); }

  // Runs the real program on the same data folder, so call it while the volume is still full or
  // read-only. Status 0 shows that the client survives the failure and ends after its 300 frames.
  void ExpectTheClientToTellThePlayer() const {
    const process::Result result = RunTheClient(server.Url(), {"--headless", "--frames", "300"});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_THAT(result.errors, testing::HasSubstr("Cannot create the folder " + folder / "data/tmp"));
    EXPECT_THAT(result.errors, testing::HasSubstr("AssetsBehaviour.Error() type:io,error:Cannot create the folder"));
  }

  CacheVolume volume{folder / "data"};
};

TEST_F(DataFolderOnASmallDisk, AFullDiskShowsNotEnoughAndARetryStartsOnceThereIsRoom) {
  if (!inChild_) return;
  FillUp();
  ExpectTheClientToTellThePlayer();
  Launch();
  EXPECT_EQ(AwaitDialog(), "NotEnough");
  EXPECT_EQ(TextAt(AssetsBehaviour::confirmGo, "btn_cancel/Label"), "ExitGame");
  // The filler files stay where they are; the room comes from the higher limit on entries.
  volume.Remount("nr_inodes=10000");
  Retry();
  AwaitGame();
  EXPECT_TRUE(files::IsFolder(folder / "data/tmp"));
}

TEST_F(DataFolderOnASmallDisk, WithoutTheUpdateTheGameStartsAllTheSame) {
  if (!inChild_) return;
  volume.SetReadOnly(true);
  // With local assets there is no update, so the folder that cannot be written must not bring up
  // the dialog.
  Play({"GameConfig.useLocalAssets=true"});
  EXPECT_FALSE(AssetsBehaviour::confirmGo);
}

TEST_F(DataFolderOnASmallDisk, AReadOnlyFolderShowsNotEnoughAndARetryStartsOnceItIsWritable) {
  if (!inChild_) return;
  volume.SetReadOnly(true);
  ExpectTheClientToTellThePlayer();
  Launch();
  EXPECT_EQ(AwaitDialog(), "NotEnough");
  // Until it is mended, a retry shows the dialog again.
  Retry();
  EXPECT_EQ(AwaitDialog(), "NotEnough");
  volume.SetReadOnly(false);
  Retry();
  AwaitGame();
  EXPECT_THAT(states(), testing::HasSubstr("checkServerDeliver loadPreCfg"));
}

// The pace cannot be faster than the sleeps between the frames, however busy the machine is.
TEST_F(Launcher, AWindowKeepsToTheGamesFrameRateFromTheFirstFrame) {
  // The program runs with a window here, so it needs a display, made as large as that window.
  VirtualDisplay display(160, 90);
  // A server that knows nothing keeps the launcher on its dialog.
  const HttpServer empty;
  constexpr int kFrames = 61;
  const auto began = std::chrono::steady_clock::now();
  const process::Result result = RunTheClient(empty.Url(), {"--size", "160x90", "--frames", std::to_string(kFrames)});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_THAT(result.errors, testing::HasSubstr("AssetsBehaviour.Error()"));
  // Thirty a second, the game's rate, before the update has handed over.
  EXPECT_GE(took.count(), (kFrames - 1) / 30.0);
}

TEST_F(Launcher, TheChannelCanHoldTheUpdateAfterTheModeCheck) {
  Launch();
  // Sent before the mode check has ended. The state still moves to loadPreCfg, but the work of
  // that step must not start until the message with 0 arrives.
  SDKHelper::instance()->OnMessage("stopGameUpdate::1");
  Await([&] { return versions.state() == UpdateState::loadPreCfg; });
  Step(10);
  EXPECT_FALSE(log.Contains("VersionMgr.LoadPreCfgData start"));
  SDKHelper::instance()->OnMessage("stopGameUpdate::0");
  AwaitGame();
}

TEST_F(Launcher, ScriptsOpenDialogsOneOfAKindAtATime) {
  Play();
  // Each button adds its letter to `heard`, so the string tells which callbacks ran and in what
  // order. The second alert comes while the first is on its way and is dropped.
  Run(R"(AssetsBehaviour.instance:DestroyLoadPanel()
         heard = ""
         function Say(word) return function() heard = heard .. word end end
         AssetsBehaviour.Alert("Title", "first", Say("a"))
         AssetsBehaviour.Alert("Title", "dropped", Say("b")))");
  AwaitShown(AssetsBehaviour::alertGo);
  const Ref<SceneObject> first = AssetsBehaviour::alertGo;
  EXPECT_EQ(TextAt(first, "txt_label") + " " + TextAt(first, "btn_ok/Label"), "first Confirm");
  EXPECT_EQ(first->GetComponent<Panel>()->depth, 51);

  // With true as the fourth argument the alert replaces the open one, where the second alert above
  // was dropped, and it lies at a greater depth.
  Run("AssetsBehaviour.Alert('Title', 'next', Say('c'), true, 'Fine')");
  AwaitShown(AssetsBehaviour::alertGo);
  EXPECT_FALSE(first);
  EXPECT_EQ(AssetsBehaviour::alertGo->GetComponent<Panel>()->depth, 160);
  Click(AssetsBehaviour::alertGo, "btn_ok");
  EXPECT_FALSE(AssetsBehaviour::alertGo);

  Run("AssetsBehaviour.Confirm('Title', 'Sure?', nil, Say('d'), Say('e'))");
  EXPECT_EQ(AwaitDialog(), "Sure?");
  Click(AssetsBehaviour::confirmGo, "btn_cancel");
  // Only the replacing alert and the cancel button were answered: "a" went with its dialog, "b"
  // was never shown, and "d" belongs to the other button.
  EXPECT_EQ(Eval<std::string>("heard"), "ce");

  // Asks for both dialogs and clears them in one script, before either is shown. The ten frames
  // after it would reveal a request that outlived the clearing.
  Run("AssetsBehaviour.Alert('Title', 'never') AssetsBehaviour.Confirm('Title', 'never') "
      "AssetsBehaviour.ClearWindow()");
  Step(10);
  EXPECT_FALSE(AssetsBehaviour::alertGo || AssetsBehaviour::confirmGo);
}

TEST_F(Launcher, HiddenTapsOnTheLoadingPanelServeSupport) {
  Play();
  Step(2);
  WriteAddressFiles();
  // The taps of both rounds add up: two on each label do nothing, and one more makes the third,
  // which turns on the logs and deletes the address files.
  for (const int taps : {2, 1}) {
    const bool enough = taps == 1;
    Click(loadingObject(), "curVersion", taps);
    Click(loadingObject(), "newVersion", taps);
    Click(loadingObject(), "timeVersion", taps);
    EXPECT_EQ(loading().isLog, enough);
    EXPECT_EQ(Engine::isShowGUILog, enough);
    EXPECT_EQ(files::ListFiles(Cached("")).size(), enough ? 0 : 3);
  }
}

TEST_F(Launcher, HiddenTapsOnTheDialogServeSupport) {
  server.Route("/server/curTimeT", Reply{.drop = true});
  Launch();
  AwaitDialog();
  const Ref<SceneObject> dialog = AssetsBehaviour::confirmGo;
  WriteAddressFiles();
  // Five taps must leave the files alone; the sixth, below, deletes them.
  Click(dialog, "btn_changeurl", 5);
  EXPECT_EQ(files::ListFiles(Cached("")).size(), 3);
  Click(dialog, "btn_changeurl");
  EXPECT_THAT(files::ListFiles(Cached("")), IsEmpty());
  Ref<Transform> notice;
  // Assigns inside the condition on purpose: the search is repeated at each check and the last
  // result is kept for the lines below.
  Await([&] { return static_cast<bool>(notice = Scene::instance()->uiLayer2D()->Find("UI_TipFlyPanel")); });
  EXPECT_EQ(TextAt(&notice->owner(), "tip/item/txtLabel"), "delete address file is successed!!");
  StepSeconds(1.1);
  EXPECT_FALSE(notice);

  // The title needs eleven taps here, so ten must change nothing.
  Click(dialog, "txt_title", 10);
  EXPECT_FALSE(Engine::isShowGUILog);
  Click(dialog, "txt_title");
  EXPECT_TRUE(Engine::isShowGUILog);
}

TEST_F(Launcher, FiveTapsOnAnAlertOpenTheErrorLogAndDumpIt) {
  Play();
  folder.Write("data/log.txt", "an older and longer dump");
  Engine::SetLogError("boom");
  AssetsBehaviour::Alert("Title", "Message", {}, true);
  AwaitShown(AssetsBehaviour::alertGo);
  Click(AssetsBehaviour::alertGo, "txt_title", 5);
  AwaitShown(Engine::instance()->_logPanel);
  const Ref<LogPanel> panel = Engine::instance()->_logPanel;
  // The dump is the length as four bytes, lowest first, and then the text, eight bytes in all.
  // They replace "an older" and leave the rest of the file as it was. The explicit 8 is needed
  // because the string holds zero bytes.
  EXPECT_EQ(folder.Read("data/log.txt"), std::string("\4\0\0\0boom", 8) + " and longer dump");

  Log::Error("again");
  Step();
  EXPECT_EQ(panel->textList->paragraphCount(), 2);
  Click(&panel->owner(), "btn_clear");
  EXPECT_EQ(panel->textList->paragraphCount(), 0);
  // Clearing must empty the engine's stored error as well as the list on the screen.
  EXPECT_EQ(Engine::GetLogError(), "");
  Click(&panel->owner(), "btn_close");
  EXPECT_FALSE(panel);
}

TEST_F(Launcher, TheExitPanelStaysOrQuits) {
  Play();
  // The round that stays comes first, so that quitRequested() is checked before anything has asked
  // to quit.
  for (const bool quits : {false, true}) {
    SDKHelper::liveness = !quits;
    SDKHelper::instance()->GetExitPanel();
    AwaitShown(SDKHelper::exitPanel);
    EXPECT_EQ(TextAt(SDKHelper::exitPanel, "txt_label"), quits ? "ExitGameHint" : "ExitGame");
    Click(SDKHelper::exitPanel, quits ? "btn_ok" : "btn_cancel");
    EXPECT_EQ(SDKHelper::showExitPanel, quits);
    EXPECT_EQ(Application::quitRequested(), quits);
  }
}

TEST_F(Launcher, ClearingAndRestartingRunsTheUpdateAndTheScriptsAfresh) {
  Play();
  // Marks the first Lua state. That it is nil at the end shows that the scripts run in a new
  // state.
  Run("old = true");
  const auto call = [&](std::string_view method) {
    // Calls the methods by name through reflection.
    reflect::ClassOf<AssetsBehaviour>().FindMember(method)->Invoke(reflect::ToValue(&launcher));
  };
  call("ClearGame");
  Step(2);
  EXPECT_EQ(Scenes::activeSceneName(), "Loading");
  EXPECT_FALSE(LuaClient::instance());
  log.Clear();
  call("ReStartGame");
  AwaitGame();
  EXPECT_THAT(states(), testing::StartsWith(kWholeChain));
  EXPECT_TRUE(Eval<bool>("started == 1 and old == nil"));
}

/// By the file that holds the texts.
class SampleTexts : public Launcher, public testing::WithParamInterface<const char*> {
 protected:
  void ExpectNewPicture(const std::string& label) {
    Step(2);
    Image picture = Keep(Screen::Capture(), label);
    // The first picture has nothing to be compared with and passes. Each later one must differ
    // from the one before in more than 500 places, so the order of the calls matters.
    EXPECT_TRUE(!last_ || CountDifferences(picture, *last_) > 500) << label;
    last_ = std::move(picture);
  }

 private:
  std::optional<Image> last_;
};

TEST_P(SampleTexts, AreCompleteAndShowOnEveryPanel) {
  const Json file = Json::Parse(files::ReadText(paths::Join(kSampleGame, GetParam())));
  // The project file keeps the texts deep inside an object, while the other file is the list of
  // texts itself.
  const Json texts = file.IsObject() ? file["settings"]["GameConfig.LanguageStrList"] : file;
  // Holds the bundle back, so that the launcher stays on the loading panel while the pictures are
  // taken. The cached list below is what makes it ask for that bundle.
  server.Route("/and/assets/notes/a.pakx", Reply{.stallBeforeHead = true});
  WriteCache("lastNeedUpdateFile.txt", R"({"notes/a": 1})");
  Launch({"GameConfig.LanguageStrList=" + texts.Dump()});
  // Goes through the ids from 1 up to Cancel, so a text missing from either language is reported
  // with its id.
  for (int id = 1; id <= static_cast<int>(LanguageId::Cancel); ++id) {
    EXPECT_NE(GameConfig::instance()->GetLanguageById(static_cast<LanguageId>(id)), "") << id;
  }
  Await([&] { return versions.GetCurrProgress() == 3; });
  Screen::SetResolution(Screen::kDefaultWidth / 2, Screen::kDefaultHeight / 2);
  ExpectNewPicture("loading");

  versions.onAppUpdate(true);
  AwaitDialog();
  ExpectNewPicture("new-app");
  versions.onError(ErrorType::other, "Something else");
  EXPECT_EQ(AwaitDialog(), "Something else");
  // An io error without a message of its own brings up the text for a full disk.
  versions.onError(ErrorType::io, "");
  AwaitDialog();
  ExpectNewPicture("disk-full");
  // Takes the dialog away first, so that it does not cover the exit panel in the next picture.
  AssetsBehaviour::ClearWindow();
  SDKHelper::instance()->GetExitPanel();
  AwaitShown(SDKHelper::exitPanel);
  ExpectNewPicture("exit");
  Engine::SetLogError("Global.lua:7: attempt to index a nil value");
  Engine::instance()->ShowLogPanel();
  AwaitShown(Engine::instance()->_logPanel);
  ExpectNewPicture("log");
}

// The names follow the order of the values, so the English file must stay first.
INSTANTIATE_TEST_SUITE_P(, SampleTexts, testing::Values("project.json", "launcher-texts-cn.json"),
                         [](const auto& info) { return info.index == 0 ? "English" : "Chinese"; });

}  // namespace
}  // namespace kelt::test
