#include <unistd.h>

#include <atomic>
#include <cmath>
#include <map>
#include <numeric>

#include "app/language.h"
#include "assets/assets_fixture.h"
#include "platform/base/time.h"
#include "platform/world/content/scenes.h"
#include "support/tcp_server.h"

namespace kelt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AssetMgrTest : public AssetsTest {
 protected:
  void Request(const std::string& path, int uid = kNoUid) {
    assets.GetAssetAsync(path, AssetType::def, answers.callback(), nullptr, false, uid);
  }
  void RequestFile(const std::string& path) {
    assets.GetAssetAsync(path, AssetType::def, answers.callback(), nullptr, false, kNoUid, true);
  }
  [[nodiscard]] bool Answered(size_t count) {
    return StepUntil([&] { return answers.size() >= count; });
  }
};

TEST_F(AssetMgrTest, CountsReferencesAndDestroysWithTheLast) {
  PackageText("gui/note", "packaged");
  const Ref<Object> asset = assets.GetAsset("GUI/Note");
  EXPECT_EQ(TextOf(asset), "packaged");
  EXPECT_EQ(assets.GetAsset("gui/note"), asset);

  const Ref<Bundle> bundle = assets.GetAssetBundleFromCache("gui/note");
  assets.UnLoadAssetBundle("GUI/note");
  EXPECT_FALSE(bundle);
  EXPECT_EQ(assets.GetCacheInfo(), "gui/note:[AssetInfo:ab=null,obj=note (TextAsset),type=uiModule,cite=2]\n");

  assets.UnLoadAsset("gui/note");
  EXPECT_TRUE(asset);
  assets.UnLoadAsset("gui/NOTE");
  EXPECT_FALSE(asset);

  files::WriteWhole(CachedFile("gui/note"), TextBundle("gui/note", "cached"));
  EXPECT_EQ(TextOf(assets.GetAsset("gui/note")), "cached");
}

TEST_F(AssetMgrTest, AMissingKeyIsRefusedUntilTheListIsCleared) {
  EXPECT_FALSE(assets.GetAsset("gui/late"));
  PackageText("gui/late", "here");
  EXPECT_FALSE(assets.GetAsset("gui/late"));
  Request("gui/late");
  EXPECT_THAT(answers, ElementsAre("none failed"));

  assets.ClearNotExistFiles();
  EXPECT_EQ(TextOf(assets.GetAsset("gui/late")), "here");
}

TEST_F(AssetMgrTest, ADamagedCachedFileIsDeletedAndDownloadedAgain) {
  server.Serve(ServedPath("gui/note"), std::string(AsText(TextBundle("gui/note", "fresh"))));
  files::WriteWhole(CachedFile("gui/note"), "PAKX, but not really");
  EXPECT_FALSE(assets.GetAsset("gui/note"));
  EXPECT_FALSE(assets.GetAsset("gui/note"));
  EXPECT_THAT(CacheContents(), IsEmpty());

  Request("gui/note");
  ASSERT_TRUE(Answered(1));
  EXPECT_THAT(answers, ElementsAre("fresh ok"));
  EXPECT_EQ(TextOf(assets.GetAsset("gui/note")), "fresh");
}

TEST_F(AssetMgrTest, ASynchronousLoadOfAChangedKeySaysWhyItFailsUntilADownloadBringsIt) {
  PackageText("gui/note", "packaged");
  files::WriteWhole(CachedFile("gui/stale"), TextBundle("gui/stale", "cached"));
  for (const std::string key : {"gui/note", "gui/stale"}) {
    SCOPED_TRACE(key);
    ServePending(key, TextBundle(key, "new"));
    EXPECT_FALSE(assets.GetAsset(key));
    EXPECT_FALSE(assets.GetAsset(key));
    EXPECT_THAT(log.errors(), ElementsAre(testing::EndsWith(
                                  "AssetMgr.GetAsset() " + key +
                                  " changed in the newer version and is not downloaded, and a synchronous load never "
                                  "downloads. Put it on the preload list (\"preload\" in project.json), or load it "
                                  "asynchronously.")));
    EXPECT_EQ(Tries(key), 0u);

    Request(key);
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    EXPECT_THAT(answers, ElementsAre("new ok"));
    EXPECT_EQ(TextOf(assets.GetAsset(key)), "new");
    EXPECT_EQ(log.errors().size(), 1u);
    answers.clear();
    log.Clear();
  }
}

// Downloaded by a run that ended before it recorded so, and taken back to the packaged content by a later version.
TEST_F(AssetMgrTest, ASynchronousLoadOpensAPendingKeyWhoseCopyOnTheDeviceIsWhatTheListNames) {
  const Bytes fresh = TextBundle("gui/note", "new");
  PackageText("gui/note", "packaged");
  files::WriteWhole(CachedFile("gui/note"), fresh);
  MarkPending("gui/note", fresh);
  const Bytes packaged = TextBundle("gui/back", "packaged");
  PutInPackage("gui/back", packaged);
  MarkPending("gui/back", packaged);

  EXPECT_EQ(TextOf(assets.GetAsset("gui/note")), "new");
  EXPECT_EQ(TextOf(assets.GetAsset("gui/back")), "packaged");
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(AssetMgrTest, AnUpdateBetweenTheStartOfALoadAndItsEndIsHeeded) {
  files::WriteWhole(CachedFile("gui/note"), TextBundle("gui/note", "old"));
  Request("gui/note");
  Step();
  ASSERT_THAT(answers, IsEmpty());
  // The file the load started with no longer passes the CRC that the new list expects.
  ServePending("gui/note", TextBundle("gui/note", "new"));
  ASSERT_TRUE(Answered(1));
  EXPECT_THAT(answers, ElementsAre("new ok"));
  EXPECT_EQ(Tries("gui/note"), 1u);
}

TEST_F(AssetMgrTest, KeysCannotLeaveTheCacheFolder) {
  const std::string outside = folder.Write("data/secret.pakx", "not a bundle");
  files::CreateFolder(AssetConst::localCacheURI + "gui");
  Request("../secret");
  RequestFile("gui/../../secret");
  EXPECT_FALSE(assets.GetAsset("../secret"));
  EXPECT_FALSE(Resourcer::IsLocalAsset("../secret"));
  EXPECT_THAT(answers, ElementsAre("none failed", "none failed"));
  EXPECT_TRUE(files::IsFile(outside));
}

TEST_F(AssetMgrTest, TwoRequestsForAPendingKeyShareOneDownload) {
  PackageText("gui/a note", "old");
  ServePending("gui/a note", TextBundle("gui/a note", "new"));
  std::vector<float> progress;
  Request("GUI/A Note", 7);
  assets.GetAssetAsync("gui/a note", AssetType::def, answers.callback(), [&](float p) { progress.push_back(p); });
  ASSERT_TRUE(Answered(2));

  EXPECT_THAT(answers, ElementsAre("new ok", "new ok"));
  EXPECT_EQ(progress.back(), 1);
  EXPECT_EQ(Tries("gui/a note"), 1u);
  EXPECT_EQ(Count("gui/a note"), 2);
  EXPECT_FALSE(IsPending("gui/a note"));
  EXPECT_THAT(CacheContents(), ElementsAre("gui/a note.pakx"));
  EXPECT_EQ(assets.curLoadCount, 0);
}

TEST_F(AssetMgrTest, ABadDownloadIsTriedFourTimesAndLeavesNothing) {
  const std::string otherContent(AsText(TextBundle("other", "other")));
  Reply cut, wrongCrc, error;
  cut.cutAfter = 40;
  wrongCrc.body = otherContent;
  error.status = 503;
  for (const auto& [name, reply] : {std::pair{"cut", cut}, {"crc", wrongCrc}, {"status", error}}) {
    for (const bool fileOnly : {false, true}) {
      const std::string key = fmt::format("gui/{}{}", name, fileOnly);
      SCOPED_TRACE(key);
      answers.clear();
      ServePending(key, TextBundle(key, "new"), reply);
      fileOnly ? RequestFile(key) : Request(key);
      ASSERT_TRUE(Answered(1));
      Step(3);

      EXPECT_THAT(answers, ElementsAre("none failed"));
      EXPECT_EQ(Tries(key), 4u);
      EXPECT_THAT(CacheContents(), IsEmpty());
      EXPECT_TRUE(IsPending(key));
      EXPECT_EQ(assets.curLoadCount, 0);
      EXPECT_TRUE(log.Contains("AsyncLoadHandler Load isError : " + key));
    }
  }
}

TEST_F(AssetMgrTest, PreloadBundlesAreRetriedForEverBackingOffToHalfAMinute) {
  VersionMgr::instance().SetPreloadFiles({"gui/needed"});
  Request("gui/needed");
  for (int failures = 1; failures <= 8; ++failures) {
    ASSERT_TRUE(StepUntil([&] { return log.Count("www.assetBundle") == failures; }, 0));
    EXPECT_EQ(assets.curLoadCount, 0);
    // A fifth of jitter above the doubled wait, and below it once that is capped.
    const double wait = std::min(std::exp2(failures - 1), 30.0);
    const double earliest = wait < 30 ? wait : 24;
    Step(1, earliest - 0.01);
    EXPECT_EQ(assets.curLoadCount, 0) << failures;
    if (failures == 8) server.Serve(ServedPath("gui/needed"), std::string(AsText(TextBundle("gui/needed", "at last"))));
    Step(1, std::min(wait * 1.2, 30.0) - earliest + 0.02);
    EXPECT_EQ(assets.curLoadCount, 1) << failures;
  }
  ASSERT_TRUE(Answered(1));
  EXPECT_THAT(answers, ElementsAre("at last ok"));
}

// A server that is down, and once it is up again serves every bundle asked for. Down, it takes each connection and
// drops it, or answers every address with a page of its own, as a captive portal does.
class ServerThatComesBack {
 public:
  ServerThatComesBack(std::map<std::string, std::string> bundles, bool answersWithAPage)
      : bundles_(std::move(bundles)), page_(answersWithAPage), listener_([this](TcpPeer& peer) { Serve(peer); }) {}

  std::string Url() const { return fmt::format("http://127.0.0.1:{}/", listener_.port()); }
  int connections() const { return listener_.connectionCount(); }
  void ComeBack() { up_ = true; }

 private:
  void Serve(TcpPeer& peer) {
    if (!up_ && !page_) return;
    const std::string request = peer.ReadUntil("\r\n\r\n");
    const std::string path = text::Split(request, ' ').at(1);
    const std::string body = up_ ? bundles_.at(path) : "<html><body>Sign in to go on</body></html>";
    peer.Write(fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", body.size(), body));
  }

  const std::map<std::string, std::string> bundles_;
  const bool page_;
  std::atomic<bool> up_ = false;
  TcpServer listener_;
};

TEST_F(AssetMgrTest, PendingBundlesWaitForTheirServerOnOneClock) {
  for (const bool answersWithAPage : {false, true}) {
    SCOPED_TRACE(answersWithAPage ? "a page for every address" : "connections dropped");
    answers.clear();
    std::vector<std::string> keys;
    std::map<std::string, std::string> bundles;
    for (int i = 0; i < 12; ++i) {
      const std::string key = fmt::format("gui/needed{}{}", answersWithAPage, i);
      keys.push_back(key);
      const Bytes bundle = TextBundle(key, key);
      MarkPending(key, bundle);
      bundles["/and/assets/" + key + ".pakx"] = bundles["/assets/" + key + ".pakx"] = std::string(AsText(bundle));
    }
    ServerThatComesBack down(bundles, answersWithAPage);
    VersionMgr::SetSourcesUpdateURL(down.Url());
    VersionMgr::instance().SetPreloadFiles(keys);
    for (const std::string& key : keys) Request(key);

    // A minute, each download to its end before the clock moves on.
    const auto idle = [&] { return StepUntil([&] { return assets.curLoadCount == 0; }, 0); };
    ASSERT_TRUE(StepUntil([&] { return down.connections() == 12 && idle(); }, 0));
    std::vector<int> perSecond;
    for (int second = 0; second < 60; ++second) {
      const int before = down.connections();
      for (int frame = 0; frame < 20; ++frame) {
        Step(1, 0.05);
        ASSERT_TRUE(idle());
      }
      perSecond.push_back(down.connections() - before);
    }
    EXPECT_LE(*std::ranges::max_element(perSecond), 1) << testing::PrintToString(perSecond);
    // The waits of 1, 2, 4, 8, 16 and 30 seconds or a little more.
    EXPECT_THAT(std::accumulate(perSecond.begin(), perSecond.end(), 0), testing::AllOf(testing::Ge(5), testing::Le(6)));
    EXPECT_THAT(answers, IsEmpty());

    // The first attempt that succeeds lets all the others go at once.
    down.ComeBack();
    ASSERT_TRUE(StepUntil(
        [&] {
          Step(1, 0.05);
          return !answers.empty();
        },
        0));
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 12; }, 0));
    EXPECT_EQ(
        std::ranges::count(answers, std::string(" ok"), [](const std::string& a) { return a.substr(a.size() - 3); }),
        12);
  }
}

TEST_F(AssetMgrTest, FilesThatTheServerLacksDoNotHoldBackTheEndlessRetries) {
  // Files that a map may do without, such as its areas, each tried four times.
  for (const std::string key : {"terrains/a_areaid", "terrains/b_areaid", "terrains/c_areaid"}) Request(key);
  ASSERT_TRUE(StepUntil([&] { return answers.size() == 3; }, 0.05));
  EXPECT_THAT(answers, testing::Each("none failed"));

  VersionMgr::instance().SetPreloadFiles({"gui/needed"});
  ServePending("gui/needed", TextBundle("gui/needed", "at once"));
  Request("gui/needed");
  // Without a moment's wait on the server's clock.
  ASSERT_TRUE(StepUntil([&] { return answers.size() == 4; }, 0));
  EXPECT_EQ(answers.back(), "at once ok");
}

TEST_F(AssetMgrTest, PreloadBundlesAndMapsThatCannotBeStoredFailAfterFourTries) {
  VersionMgr::instance().SetPreloadFiles({"gui/needed"});
  for (const std::string key : {"gui/needed", "scenes/map1"}) {
    ServePending(key, TextBundle(key, "new"));
    // A file where the key's folder should be: the download cannot be written, however often it comes.
    files::WriteWhole(AssetConst::localCacheURI + paths::Parent(key), "in the way");
    Request(key);
  }
  ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }, 0.05));
  Step(100, 0.05);
  EXPECT_THAT(answers, ElementsAre("none failed", "none failed"));
  for (const std::string key : {"gui/needed", "scenes/map1"}) {
    EXPECT_EQ(Tries(key), 4u) << key;
    EXPECT_TRUE(log.Contains(LogKind::Error, "AsyncLoadHandler cannot store " + key)) << key;
  }
}

TEST_F(AssetMgrTest, WithLocalAssetsALoadThatNeedsTheServerFails) {
  AssetMgr::useLocalAsset = true;
  PackageText("gui/local", "local");
  Request("gui/local");
  for (int i = 0; i < 60; ++i) Request(fmt::format("scenes/map{}", i));
  Step(3);
  EXPECT_EQ(std::ranges::count(answers, "none failed"), 60);
  EXPECT_EQ(std::ranges::count(answers, "local ok"), 1);
  EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(AssetMgrTest, TheNewestLoadsStartFirst) {
  assets.loadCount = 1;
  for (const std::string key : {"a", "b", "c"}) {
    PackageText(key, key);
    Request(key);
  }
  ASSERT_TRUE(Answered(3));
  EXPECT_THAT(answers, ElementsAre("c ok", "b ok", "a ok"));
}

TEST_F(AssetMgrTest, ADownloadOnlyRequestFetchesAPendingBundleThatIsInMemory) {
  PackageText("gui/note", "old");
  const Ref<Object> old = assets.GetAsset("gui/note");
  ASSERT_TRUE(Resourcer::IsLocalAsset("gui/note"));
  RequestFile("gui/note");
  EXPECT_THAT(answers, ElementsAre("none ok"));

  ServePending("gui/note", TextBundle("gui/note", "new"));
  Resourcer::DownloadAssetBundleAsync("gui/note", answers.callback(), kNoUid, LoadPriority::Steal, true);
  EXPECT_EQ(answers.size(), 1u);
  ASSERT_TRUE(Answered(2));
  EXPECT_EQ(answers.back(), "none ok");
  EXPECT_EQ(Count("gui/note"), 1);
  EXPECT_EQ(TextOf(old), "old");

  assets.UnLoadAsset("gui/note");
  EXPECT_THAT(Objects::All<Bundle>(), IsEmpty());
  EXPECT_EQ(TextOf(assets.GetAsset("gui/note")), "new");
}

TEST_F(AssetMgrTest, EveryDownloadOnlyRequestIsAnswered) {
  ServePending("gui/note", TextBundle("gui/note", "new"));
  RequestFile("gui/note");
  RequestFile("gui/note");
  Request("gui/note");
  ASSERT_TRUE(Answered(3));
  EXPECT_THAT(answers, ElementsAre("none ok", "none ok", "new ok"));
  EXPECT_EQ(Tries("gui/note"), 1u);
  EXPECT_EQ(Count("gui/note"), 1);
}

TEST_F(AssetMgrTest, ASynchronousLoadThatGetsThereFirstIsShared) {
  PackageText("gui/note", "text");
  Request("gui/note");
  assets.GetAsset("gui/note");
  ASSERT_TRUE(Answered(1));
  EXPECT_THAT(answers, ElementsAre("text ok"));
  EXPECT_EQ(Count("gui/note"), 2);
  EXPECT_EQ(Objects::All<Bundle>().size(), 1u);
}

TEST_F(AssetMgrTest, CallbacksMayThrowClearAndAskAgain) {
  PackageText("a", "a");
  PackageText("b", "b");
  Request("b");
  assets.GetAssetAsync("a", AssetType::def, [](Ref<Object>, bool) { Fail("a script error"); });
  Request("a");
  assets.GetAssetAsync("a", AssetType::def, [&](Ref<Object>, bool) {
    assets.ClearLoaders();
    assets.UnloadAll();
    Request("a");
  });
  Step(6);
  EXPECT_THAT(answers, ElementsAre("a ok", "a ok"));
  EXPECT_TRUE(log.Contains("a script error"));
  EXPECT_EQ(Count("a"), 1);
  EXPECT_EQ(assets.curLoadCount, 0);
}

TEST_F(AssetMgrTest, WithdrawingLeavesOthersLoadsAlone) {
  for (const std::string key : {"mine", "started", "background", "both"}) ServePending(key, TextBundle(key, key));
  Request("started", 7);
  Step();
  Request("mine", 7);
  Request("both", 7);
  RequestFile("both");
  RequestFile("background");
  assets.RemoveAsync(7);
  EXPECT_FALSE(assets.CheckLoading("mine"));

  ASSERT_TRUE(StepUntil([&] { return answers.size() == 2 && !assets.CheckLoading("started"); }));
  EXPECT_THAT(answers, ElementsAre("none ok", "none ok"));
  EXPECT_THAT(CacheContents(), ElementsAre("background.pakx", "both.pakx", "started.pakx"));
  EXPECT_EQ(assets.GetCacheInfo(), "");
}

TEST_F(AssetMgrTest, ClearingInTheMiddleOfADownloadLeavesNoFile) {
  Reply stalling;
  stalling.stallAfter = 40;
  ServePending("gui/note", TextBundle("gui/note", "new"), stalling);
  float progress = 0;
  assets.GetAssetAsync("gui/note", AssetType::def, answers.callback(), [&](float p) { progress = p; });
  ASSERT_TRUE(StepUntil([&] { return progress > 0; }));
  assets.Clear();
  server.Resume();
  Step(3);
  EXPECT_THAT(answers, IsEmpty());
  EXPECT_THAT(CacheContents(), IsEmpty());
  EXPECT_EQ(assets.curLoadCount, 0);
}

TEST_F(AssetMgrTest, AMapIsAnsweredToItsNewestRequestAndOnlyInTheLoadingScene) {
  TestProject()
      .Write("Assets/Scenes/Loading.scene", R"({"objects": []})")
      .Write("Assets/Res/Scenes/Map1.scene", R"({"objects": [{"name": "Tree"}]})")
      .Write("Assets/Res/Scenes/Map1_data.txt", "cuts")
      .Install();
  assets.LoadUpdateScene("Map1", nullptr, answers.callback());
  Request("scenes/map1_data");
  Step(3);
  Request("scenes/map1_data");
  EXPECT_THAT(answers, ElementsAre("cuts ok", "cuts ok"));
  EXPECT_EQ(Count("scenes/map1"), 1);
  assets.DestroyLastScene();
  EXPECT_FALSE(Scenes::CanLoad("Map1"));

  answers.clear();
  ASSERT_TRUE(Scenes::Load("Loading"));
  assets.LoadUpdateScene("Map1", nullptr, [](Ref<Object>, bool) { ADD_FAILURE() << "answered the older request"; });
  Step();
  assets.LoadUpdateScene("Map1", nullptr, answers.callback());
  Step();
  EXPECT_THAT(answers, ElementsAre("none ok"));
  ASSERT_TRUE(Scenes::Load("Map1"));
  assets.CleanSceneBundle();
  EXPECT_TRUE(SceneObject::Find("Tree"));
  EXPECT_FALSE(Scenes::CanLoad("Map1"));
}

TEST_F(AssetMgrTest, AMapRequestReplacesOneThatWaitsForItsRetry) {
  TestProject().Write("Assets/Scenes/Loading.scene", R"({"objects": []})").Install();
  ASSERT_TRUE(Scenes::Load("Loading"));
  assets.LoadUpdateScene("Map1", nullptr, [](Ref<Object>, bool) { ADD_FAILURE() << "answered the older request"; });
  ASSERT_TRUE(StepUntil([&] { return log.Contains("www.assetBundle"); }, 0));

  ServePending("scenes/map1", BundleOf("Scenes/Map1.scene", R"({"objects": []})"));
  assets.LoadUpdateScene("Map1", nullptr, answers.callback());
  ASSERT_TRUE(Answered(1));
  EXPECT_EQ(Count("scenes/map1"), 1);
}

TEST_F(AssetMgrTest, ADeferredSweepIsDroppedWithinTwoSecondsOfTheLast) {
  const auto sweeps = [&](double secondsLater) {
    New<TextAsset>(Bytes());
    assets.GC();
    Step(1, secondsLater);
    return Objects::All<TextAsset>().empty();
  };
  assets.GC(true);
  Step(1, 0);
  EXPECT_FALSE(sweeps(1.9));
  Step(1, 5);
  EXPECT_FALSE(Objects::All<TextAsset>().empty());
  EXPECT_TRUE(sweeps(0));
}

TEST_F(AssetMgrTest, TheEditorFindsSourcesByPlatformAndLanguage) {
  for (const char* file : {"Icon.meta", "Icon.png", "Icon_PC.png", "EN/Icon.png"}) {
    folder.Write(std::string("Assets/Res/gui/") + file, "");
  }
  ASSERT_EQ(chdir(folder.path().c_str()), 0);
  EXPECT_EQ(AssetMgr::GetEditorResPath("gui/icon"), "Assets/Res/gui/Icon.png");
  EXPECT_EQ(AssetMgr::GetEditorResPath("gui/other"), "");
  AssetConst::langType = Language::EN;
  EXPECT_EQ(AssetMgr::GetEditorResPath("gui/icon"), "Assets/Res/gui/EN/Icon.png");
  AssetConst::usePCAssets = true;
  EXPECT_EQ(AssetMgr::GetEditorResPath("gui/icon"), "Assets/Res/gui/Icon_PC.png");
}

}  // namespace
}  // namespace kelt::test
