// The downloaders, loaders and lists that the update does not use.

#include <atomic>

#include "app/engine.h"
#include "app/game_config.h"
#include "app/log_help.h"
#include "app/util/local_prefs.h"
#include "assets/asset_const.h"
#include "assets/resourcer.h"
#include "downloads.h"
#include "platform/base/error.h"
#include "platform/host/desktop_activity.h"
#include "platform/reflect/settings.h"
#include "platform/world/content/asset.h"
#include "platform/world/frame_loop.h"
#include "platform/world/scene_object.h"
#include "support/client_test.h"
#include "support/project.h"
#include "update/download/bundle_loader.h"
#include "update/download/decode_app.h"
#include "update/download/download_manager.h"
#include "update/download/download_mgr.h"
#include "update/download/pre_download_assets.h"
#include "update/download/version_manager.h"
#include "update/download/web_loader.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

/// A configured client whose engine never starts the update.
class OlderFacility : public ClientTest {
 protected:
  // The engine is added but disabled, so the tests drive the facilities by hand. StandAloneLoader
  // enables it again for work that comes from other threads.
  OlderFacility() {
    ProjectSettings::Set("PlatformData.host", server.Url());
    ProjectSettings::Set("PlatformData.webUrl", server.Url());
    main->AddComponent<GameConfig>();
    main->AddComponent<Engine>()->SetEnabled(false);
    main->AddComponent<LogHelp>();
  }

  // The name is appended as it stands, so Cached("") is the cache folder itself, as CacheContents
  // needs it.
  static std::string Cached(const std::string& name) { return AssetConst::localCacheURI + name; }
  static std::string Packaged(const std::string& name) { return AssetConst::localStreamURI + name; }
  static std::vector<std::string> CacheContents() { return files::ListFiles(Cached(""), files::Depth::Recursive); }
  static std::string ReadCache(const std::string& name) { return std::string(AsText(files::ReadBytes(Cached(name)))); }

  /// Holds the text "Note" and the template "Crate".
  static std::string ABundle() {
    // The project lives just for this call. The bundle comes back as text, so a test can serve it,
    // cut it and compare it byte for byte.
    TestProject project;
    project.Write("Assets/Res/B.bundle/Note.txt", "hello").Write("Assets/Res/B.bundle/Crate.template", "{}");
    return std::string(AsText(project.BuildBundle("b")));
  }

  // Declared before main, so it is already running when the constructor asks for its URL, and it
  // is destroyed after the handle in main.
  HttpServer server;
  const Ref<SceneObject> main = SceneObject::Create("Main");
};

// Each row gives the bytes already held, the server's reply, a pattern for the reports and the
// file's content afterwards, where "none" means that no file is left. In the second row 1000 of
// 3000 bytes are held and the file must end whole. In the sixth the reply breaks off at 1500
// bytes, and those 1500 must stay.
TEST_F(OlderFacility, TheSingleStreamLoaderResumesAndEndsWithTheWholeFileOrAnError) {
  const std::string body = Noise(3000);
  const struct {
    std::string held;
    Reply reply;
    std::string outcome;
    std::string file;
  } cases[] = {
      {"", {.body = body}, "true", body},
      {body.substr(0, 1000), {.body = body}, "true", body},
      {body, {.body = body}, "true", body},
      {"other bytes", {.body = body, .ranges = false}, "true", body},
      {"held", {.status = 404}, "HTTP 404 Not Found at " + server.Url("/file") + " false", "held"},
      {"", {.body = body, .cutAfter = 1500}, ".+ at " + server.Url("/file") + " false", body.substr(0, 1500)},
      {"held",
       {.body = body, .ranges = false, .statesLength = false},
       "--ContentLength=-1,fileLen=4 at " + server.Url("/file") + " false",
       "none"},
      {body + "too long", {.body = body}, "--ContentLength=.* at " + server.Url("/file") + " false", "none"},
  };
  for (const auto& [held, reply, expected, file] : cases) {
    SCOPED_TRACE(fmt::format("{} bytes held, {}", held.size(), expected));
    // Even an empty text replaces the file, so no case starts from what the case before it left.
    files::WriteWhole(Cached("file"), held);
    server.Route("/file", reply);
    std::string outcome;
    WebLoader loader;
    // The error assigns and the completion appends, so "... false" proves that the error came
    // first and the completion once. A repeated completion would give "falsefalse", which the
    // pattern rejects because it must match the whole text.
    loader.OnUpdateError = [&](const std::string& error) { outcome = error + " "; };
    const auto onComplete = [&](bool success) { outcome += success ? "true" : "false"; };
    loader.LoadAssets(server.Url("/file"), Cached("file"), onComplete, 1, 2, 0);
    // Nothing else drives the loader. The count is fixed, so a transfer that hangs ends in a
    // failed check and not in an endless loop.
    for (int step = 0; step < 20; ++step) loader.Step();
    EXPECT_THAT(outcome, testing::MatchesRegex(expected));
    // The comparison is made outside the macro, so a failure does not print thousands of bytes of
    // noise.
    EXPECT_TRUE((files::IsFile(Cached("file")) ? ReadCache("file") : "none") == file);
  }
}

TEST_F(OlderFacility, TheSingleStreamLoaderGoesOnAfterAPause) {
  const std::string body = Noise(3000);
  server.Serve("/file", body);
  WebLoader loader;
  loader.LoadAssets(server.Url("/file"), Cached("file"), nullptr, 1, 0, 0);
  loader.Step();
  loader.Pause(true);
  // This step runs while the loader is paused. The size is taken after it and must still be at
  // most 1024, so a loader that read on during the pause would show up here.
  loader.Step();
  const int64_t held = files::Size(Cached("file"));
  EXPECT_LE(held, 1024);
  loader.Pause(false);
  for (int step = 0; step < 20; ++step) loader.Step();
  EXPECT_TRUE(ReadCache("file") == body);
  // The first request asks for no range and the second begins where the file ended. With 1024
  // bytes held it would be "bytes=1024-". A third request would fail the check too.
  EXPECT_THAT(RangesAskedOf(server), ElementsAre("", fmt::format("bytes={}-", held)));
}

TEST_F(OlderFacility, TheListWalkerFetchesWhatIsMissingAndCallsBackWhenAllIsInPlace) {
  // The names cover the different fates: present in the package, present in the cache, climbing
  // out of the folder, to be fetched, already held in full as a .tmp file, and unknown to the
  // server.
  files::WriteWhole(Cached("preloadAssets.txt"), "1;packaged,cached,../out,first,whole,missing,last;");
  files::WriteWhole(Packaged("packaged.pakx"), "x");
  files::WriteWhole(Cached("cached.pakx"), "x");
  // Its loader ends inside the call that begins it, where the next must still be armed.
  files::WriteWhole(Cached("whole.tmp"), "whole");
  for (const std::string name : {"first", "whole", "last"}) server.Serve("/and/aysncres/" + name + ".pakx", name);

  std::vector<std::string> atTheEnd;
  std::atomic<bool> ended = false;
  const auto walker = std::make_shared<preDownloadAssets>();
  walker->stepSleep = 0;
  walker->loadConfig();
  // The list is stored before the atomic flag is set, so the test reads it complete once it sees
  // the flag, on whichever thread the callback runs.
  walker->setLoadedCallback([&] { atTheEnd = CacheContents(), ended = true; });
  walker->Start();
  ASSERT_TRUE(StepUntil([&] { return ended.load(); }));
  // "missing" keeps its .tmp file and does not stop the walk: "last" comes after it in the list
  // and is in place. "packaged" is not copied into the cache.
  EXPECT_THAT(atTheEnd,
              ElementsAre("cached.pakx", "first.pakx", "last.pakx", "missing.tmp", "preloadAssets.txt", "whole.pakx"));
  EXPECT_EQ(ReadCache("last.pakx"), "last");
  // The four are first, whole, missing and last. The two files already present and "../out" cause
  // no request.
  EXPECT_EQ(server.requests().size(), 4);
}

// Each case has the bytes held in the .temp file, the reply and the expected report. A partial or
// foreign .temp file must still lead to a whole bundle, while an error status, a body that is no
// bundle, an empty body or a cut must fail.
TEST_F(OlderFacility, TheBundleTaskReplacesItsTargetOnlyWithAWholeBundleAndReportsOnce) {
  const std::string bundle = ABundle();
  const Ref<downloadMgr> manager = main->AddComponent<downloadMgr>();
  Step();
  const BundleTaskCase cases[] = {
      {"", {.body = bundle}, true},
      {bundle.substr(0, 40), {.body = bundle}, true},
      {"other bytes", {.body = bundle, .ranges = false}, true},
      {"", {.status = 500, .body = "an error page"}, false},
      {"", {.body = "no bundle"}, false},
      {"", {}, false},
      {"", {.body = bundle, .cutAfter = 40}, false},
  };
  for (const auto& [held, reply, success] : cases) {
    SCOPED_TRACE(fmt::format("{} bytes held, {} sent", held.size(), reply.body.size()));
    // The target has an old content in each case, so a failure that touched it would show. The
    // .temp file is set separately, as that is where a download resumes.
    files::WriteWhole(Cached("b.pakx"), "the old one");
    files::WriteWhole(Cached("b.pakx.temp"), held);
    server.Route("/and/aysncres/b.pakx", reply);
    const std::vector<bool> reports = RunTheBundleTask(*manager, "b");
    // A missing report ends the test here. The next check then wants exactly one report, so a
    // second one fails even when it agrees with the first.
    ASSERT_FALSE(reports.empty());
    EXPECT_THAT(reports, ElementsAre(success));
    EXPECT_TRUE(ReadCache("b.pakx") == (success ? bundle : "the old one"));
  }
  // The last case broke off after 40 bytes, and these stay for a later attempt. The range in the
  // next check comes from the second case, which began with 40 bytes held.
  EXPECT_EQ(files::Size(Cached("b.pakx.temp")), 40);
  EXPECT_THAT(RangesAskedOf(server), testing::Contains("bytes=40-"));

  std::optional<bool> escaped;
  // No step follows the call, so the refusal of a name that climbs out must reach the callback
  // before the call returns. Without a report the optional would stay empty and the check would
  // fail.
  manager->DownLoadAssetsBundle(
      "../b", [&](bool ok, auto&) { escaped = ok; }, nullptr, false);
  EXPECT_EQ(escaped, false);
}

// A server that claims more than any disk holds, and sends a little before it hangs up.
const Reply kClaimsTooMuch{.body = "a few bytes",
                           .headers = {{"Content-Length", "4611686018427387904"}},
                           .ranges = false,
                           .statesLength = false};
// The number of free bytes follows this text and differs between machines, so the tests check what
// stands before and after it.
constexpr const char* kRefusal = " would send 4611686018427387904 bytes, more than the ";

TEST_F(OlderFacility, ADownloadThatCannotFitOnTheDiskWritesNothing) {
  server.Route("/file", kClaimsTooMuch);
  files::WriteWhole(Cached("file"), "held");
  std::string outcome;
  WebLoader loader;
  loader.OnUpdateError = [&](const std::string& error) { outcome = error + " "; };
  loader.LoadAssets(
      server.Url("/file"), Cached("file"), [&](bool ok) { outcome += ok ? "true" : "false"; }, 1, 0, 0);
  for (int step = 0; step < 5; ++step) loader.Step();
  EXPECT_THAT(outcome, StartsWith(server.Url("/file") + kRefusal));
  EXPECT_THAT(outcome, testing::EndsWith(" bytes free on the disk false"));
  // The held bytes must survive a refusal: the size has to be checked before the file is opened
  // for a fresh start.
  EXPECT_EQ(ReadCache("file"), "held");

  server.Route("/and/aysncres/b.pakx", kClaimsTooMuch);
  files::WriteWhole(Cached("b.pakx.temp"), "held");
  std::optional<bool> success;
  const Ref<downloadMgr> manager = main->AddComponent<downloadMgr>();
  Step();
  manager->DownLoadAssetsBundle(
      "b", [&](bool ok, auto&) { success = ok; }, nullptr, false);
  ASSERT_TRUE(StepUntil([&] { return success.has_value(); }));
  EXPECT_FALSE(*success);
  EXPECT_EQ(ReadCache("b.pakx.temp"), "held");
  // The warning is looked up in two pieces, the port and then the path with the refusal, which
  // leaves the spelling of the host open.
  EXPECT_TRUE(log.Contains(LogKind::Warning, fmt::format(":{}/", server.port())));
  EXPECT_TRUE(log.Contains(LogKind::Warning, std::string("aysncres/b.pakx") + kRefusal));
}

TEST_F(OlderFacility, TheLevelWalkStaysAFewLevelsAheadOfThePlayer) {
  // The keys are out of numeric order, and one name climbs out of the folder. The walk must cope
  // with both on its way to position 1.
  files::WriteWhole(Packaged("splitLevResource.txt"), R"({"60": ["d"], "10": ["a", "../out", "b"], "45": ["c"]})");
  GameConfig::instance()->roleLevel = 40;
  const Ref<downloadMgr> manager = main->AddComponent<downloadMgr>();
  Step();
  manager->_isWeb = true;
  manager->InitUgDownload();
  int mostLoads = 0;
  // The condition also samples the number of running loads at each poll, which is how the peak for
  // the last check is found. The default of -1 keeps an unsaved position from matching.
  const auto walksTo = [&](int position) {
    const auto there = [&] {
      mostLoads = std::max(mostLoads, Resourcer::loadCount);
      return LocalPrefs::GetInt("downloadLevelIndex", -1) == position && Resourcer::loadCount == 0;
    };
    return StepUntil(there, 0.1);
  };
  EXPECT_TRUE(walksTo(1));
  // Reaching position 1 is not enough: at role level 40 the walk must also stay there. Raising the
  // level to 55 then lets it go on to 2.
  StepSeconds(2);
  EXPECT_EQ(LocalPrefs::GetInt("downloadLevelIndex"), 1);

  GameConfig::instance()->roleLevel = 55;
  StepSeconds(2);
  // The position is read after quitting, so a value that is written on the way out counts as well.
  FrameLoop::Quit();
  EXPECT_EQ(LocalPrefs::GetInt("downloadLevelIndex"), 2);
  EXPECT_LE(mostLoads, 1);
}

// A walk that has no list has no position of its own. Quitting must not write a default over the
// saved 5.
TEST_F(OlderFacility, AnIdleLevelWalkLeavesTheSavedPositionsAlone) {
  LocalPrefs::SetInt("downloadLevelIndex", 5);
  main->AddComponent<downloadMgr>()->InitUgDownload();
  Step(2);
  FrameLoop::Quit();
  EXPECT_EQ(LocalPrefs::GetInt("downloadLevelIndex"), 5);
}

class FirstRunCopy : public OlderFacility {
 protected:
  /// "complete", or the error.
  std::string Copy(const std::vector<std::string>& names) {
    // The reports are appended, and Update runs once more after the end. A copier that reported
    // twice would return "completecomplete" and fail the caller's comparison.
    std::string outcome;
    const std::unique_ptr<DecodeApp> copier = DecodeApp::CreateDecodeApp();
    copier->Start(
        names, [&](int done, int) { progress.push_back(done); }, [&] { outcome += "complete"; },
        [&](ErrorType type, const std::string& error) { outcome += fmt::format("{} {}", NameOf(type), error); });
    EXPECT_TRUE(StepUntil([&] { return copier->Update(), !outcome.empty(); }));
    copier->Update();
    return outcome;
  }

  // Copy appends to this and does not clear it, so it spans the copies made in one test.
  std::vector<int> progress;
};

TEST_F(FirstRunCopy, TakesTenFilesAtATimeAndReportsTheQuarters) {
  EXPECT_EQ(Copy({}), "complete");
  std::vector<std::string> names;
  // Starting at 100 gives each name three digits, so the order of the names is also the sorted
  // order in which the cache is compared with them.
  for (int number = 100; number < 200; ++number) {
    files::WriteWhole(Packaged(names.emplace_back(fmt::format("deep/{}", number))), std::to_string(number));
  }
  EXPECT_EQ(Copy(names), "complete");
  EXPECT_EQ(CacheContents(), names);
  EXPECT_EQ(ReadCache("deep/150"), "150");
  // Neighbouring reports may differ by at most 10 files. A jump from 20 to 31 would fail.
  for (size_t frame = 1; frame < progress.size(); ++frame) EXPECT_LE(progress[frame] - progress[frame - 1], 10);
  EXPECT_EQ(log.Count("SendLogToServer decode"), 3);
}

TEST_F(FirstRunCopy, FailsOnAFileThatCannotBeReadOrWritten) {
  EXPECT_THAT(Copy({"missing"}), StartsWith("io missing;"));
  files::WriteWhole(Packaged("blocked/file"), "x");
  // The source can be read here, but a file occupies the place of the folder "blocked". The first
  // copy fails on reading and this one on writing.
  files::WriteWhole(Cached("blocked"), "a file where the folder should be");
  EXPECT_THAT(Copy({"blocked/file"}), StartsWith("io blocked/file;"));
}

TEST_F(FirstRunCopy, IsLeftToTheActivityOnAndroid) {
  files::WriteWhole(Packaged("deep/file"), "content");
  BehaveAs(Platform::Android);
  // No activity is installed yet, so the same copy fails. After Install it succeeds, which shows
  // that the activity does the work.
  EXPECT_THAT(Copy({"deep/file"}), StartsWith("io "));
  DesktopActivity::Install();
  EXPECT_EQ(Copy({"deep/file"}), "complete");
  EXPECT_EQ(ReadCache("deep/file"), "content");
}

class StandAloneLoader : public OlderFacility {
 protected:
  StandAloneLoader() {
    // Only a running engine takes work from other threads.
    GameConfig::instance()->useLocalAssets = true;
    // The flag above is set first, so that the engine finds it when it is enabled.
    Engine::instance()->SetEnabled(true);
  }

  static std::string Path(const std::string& name) { return GameConfig::instance()->cachePath() + name; }
  void Download(VersionBundle record) {
    loader = std::make_shared<BundleLoader>(std::move(record));
    // The waiter is registered before the download begins because a cached bundle is reported
    // during the call below. Completion is still heard before the waiter.
    loader->WaitLoad([&] { heard += "waiter "; }, nullptr);
    loader->_Download([&] { heard += "complete "; }, [&] { heard += "error "; });
  }
  /// Stands in for the transfer, which nothing starts.
  void Deliver(const std::string& url, std::string_view content) {
    // The handlers are called as a transfer would call them: the file is written first, then
    // progress, then completion. The last steps let the result reach the loader. A failed ASSERT
    // leaves this helper but not the test that called it.
    queue.Init();
    ASSERT_TRUE(StepUntil([&] { return queue.currDownloadFile() == url; }));
    files::WriteWhole(Path(url), content);
    queue._ProgressChanged({5, 10, 50});
    queue._DownloadFileCompleted(false, false);
    queue.Dispose();
    Step(2);
  }

  DownloadManager& queue = DownloadManager::instance();
  std::shared_ptr<BundleLoader> loader;
  std::string heard;
};

TEST_F(StandAloneLoader, ServesACurrentBundleFromTheCacheButNoCode) {
  files::WriteWhole(Path("b.dat"), ABundle());
  // The checksum is above 2147483647, the largest signed 32-bit value, so storing or comparing it
  // as a signed int would make the cached bundle look outdated.
  files::WriteWhole(Path("b_crc"), "4000000000");
  Download({.id = "b", .url = "b.dat", .crc = 4'000'000'000});
  EXPECT_EQ(heard, "complete waiter ");
  EXPECT_FALSE(queue.GetDownloadData("b.dat"));
  EXPECT_EQ(loader->GetText("Note"), "hello");
  // "Crate" is in the bundle but is a template, so asking for it as text gives nothing.
  EXPECT_FALSE(loader->GetText("Crate") || loader->GetBytes(""));
  EXPECT_TRUE(loader->GetQuorl("Crate"));
  EXPECT_EQ(loader->GetClass("Any", "Note"), nullptr);
  EXPECT_TRUE(log.Contains("cannot be authenticated"));

  // The first pass finds the template and then unloads the bundle. The second must report that it
  // finds nothing, and must not stay silent.
  for (const bool open : {true, false}) {
    std::optional<bool> found;
    loader->GetMirvAsync("Crate", [&](const Ref<SceneObject>& crate) { found = static_cast<bool>(crate); });
    ASSERT_TRUE(StepUntil([&] { return found.has_value(); }));
    EXPECT_EQ(found, open);
    loader->Unload(true);
  }
}

TEST_F(StandAloneLoader, CompletesOnlyWithADownloadThatIsABundle) {
  Download({.id = "junk", .url = "junk.dat", .crc = 1});
  Deliver("junk.dat", "no bundle");
  // A finished transfer with the wrong content is neither completed nor reported as an error, and
  // no checksum is written that would make it count as current.
  EXPECT_EQ(heard, "");
  EXPECT_FALSE(files::Exists(Path("junk_crc")));

  Download({.id = "b", .url = "b.dat", .crc = 7});
  // The address is already queued, so this request is refused with a log line. Its callback stays
  // unheard, as "second " is missing from the text below.
  queue.Download("b.dat", [&](bool) { heard += "second "; });
  EXPECT_TRUE(log.Contains("Error: Please wait download complete !"));
  Deliver("b.dat", ABundle());
  EXPECT_EQ(heard, "complete waiter ");
  EXPECT_EQ(files::ReadText(Path("b_crc")), "7");
  EXPECT_EQ(queue.GetDownloadData("b.dat")->progressPercentage, 50);

  heard.clear();
  // A path that climbs out is refused in the id as well as in the url. The error comes within the
  // call, and the waiter is not told.
  Download({.id = "../b", .url = "b.dat"});
  Download({.id = "b", .url = "../b.dat"});
  EXPECT_EQ(heard, "error error ");
}

TEST_F(OlderFacility, TheVersionManagerTakesTheFirstListThatIsNewEnough) {
  VersionManager& manager = VersionManager::instance();
  // Runs one of the two loads to its end and turns its pair of callbacks into a bool. The optional
  // tells a failure from a load that has not answered yet.
  const auto run = [&](auto operation) {
    std::optional<bool> success;
    (manager.*operation)([&] { success = true; }, [&] { success = false; });
    EXPECT_TRUE(StepUntil([&] { return success.has_value(); }));
    return success == true;
  };
  const auto urlFor = [&](const std::string& version) -> std::string {
    server.Serve("/version", R"({"other": [{"key": "k", "value": "v"}], "version": ")" + version + "\"}");
    // LoadConfig compares lists with the version that LoadVersion fetched, so it runs second and
    // is skipped if the first fails.
    const bool chosen = run(&VersionManager::LoadVersion) && run(&VersionManager::LoadConfig);
    return chosen ? manager.GetVersionBundle("b")->url : "none";
  };
  EXPECT_EQ(manager.GetVersionBundle("b"), nullptr);
  EXPECT_FALSE(run(&VersionManager::LoadConfig));
  EXPECT_FALSE(run(&VersionManager::LoadVersion));

  manager.versionAddress = server.Url("/version");
  manager.configAddress = server.Url("/config");
  EXPECT_EQ(urlFor("1.2.2"), "none");
  TestProject project;
  project
      .Write("Assets/Resources/MAIN/config.txt", R"({"version": "1.2.2", "bundles": [{"id": "b", "url": "packaged"}]})")
      .Install();
  // The packaged list states 1.2.2, which is enough for 1.2.2 but not for 1.2.3. With no list on
  // the server the next call must therefore fail.
  EXPECT_EQ(urlFor("1.2.2"), "packaged");
  EXPECT_EQ(urlFor("1.2.3"), "none");

  server.Serve("/config", R"({"version": "1.2.3", "bundles": [{"id": "b", "url": "remote", "crc": 4000000000}]})");
  EXPECT_EQ(urlFor("1.2.3"), "remote");
  EXPECT_EQ(files::ReadText(GameConfig::instance()->cachePath() + "version_config.dat"),
            R"({"versionValue":123,"version":"1.2.3","bundles":[{"id":"b","url":"remote","level":0,"crc":4000000000,)"
            R"("size":0,"isEncrypted":false}]})");
  // The list from the server was saved, so the same version is now served without asking for
  // "/config" again.
  server.ClearRequests();
  EXPECT_EQ(urlFor("1.2.3"), "remote");
  EXPECT_THAT(server.requests("/config"), IsEmpty());
  EXPECT_THROW(VersionManager(), Error);
}

}  // namespace
}  // namespace kelt::test
