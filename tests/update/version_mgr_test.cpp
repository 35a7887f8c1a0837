// The start-up chain, from the mode check to the background download.

#include <atomic>
#include <regex>

#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "downloads.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/gui/controls/progress_bar.h"
#include "sdk/platform_data.h"
#include "support/trickling_server.h"
#include "update/download/download_mgr.h"
#include "update/update_tree.h"
#include "update/version_data.h"
#include "update_test.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;
using testing::StartsWith;

// A file in the cache with a JSON object whose keys are the bundles still to be fetched, such as
// {"notes/b":1}. Tests write it to stand for an earlier run.
constexpr char kPendingSet[] = "lastNeedUpdateFile.txt";

class Update : public UpdateTest {
 protected:
  /// Runs the update again and waits for its end.
  void RunAgain() {
    // The log must be emptied first, or the Complete() line of the previous run would end the wait
    // at once.
    log.Clear();
    launcher.vmStartUpdate();
    Await([&] { return log.Contains("AssetsBehaviour:Complete()"); });
  }
  void AwaitIdle() {
    // The state is none after an error too, so this tells that the chain has stopped, not that it
    // succeeded.
    Await([&] { return versions.state() == UpdateState::none; });
  }
  /// Publishes a newer notes/a on the preload list, with "the old one" in the cache, and has each reply to a request
  /// for it changed by `tamper`, which is told how many came before. Gives that count.
  std::shared_ptr<std::atomic<int>> PublishANewNoteAndTamperWithIt(std::function<void(int, Reply&)> tamper) {
    // notes/a is on the project's preload list, so the start itself has to fetch the new version,
    // and a test sees each refusal before the game begins. The cached text shows whether a refused
    // reply has overwritten anything.
    game.WriteNote("Notes/A", "second");
    game.Publish("1.0.1");
    WriteCache("notes/a.pakx", "the old one");
    auto asked = std::make_shared<std::atomic<int>>(0);
    // The handler stays with the server after this method returns, so it shares ownership of the
    // count. The post-increment makes the first request number 0.
    server.Tamper([asked, tamper = std::move(tamper)](const ServedRequest& request, Reply& reply) {
      if (request.path == "/and/assets/notes/a.pakx") tamper((*asked)++, reply);
    });
    return asked;
  }
};

// Mode check.

TEST_F(Update, TheModeCheckTellsWhoAsksAndItsAnswerMovesTheAddresses) {
  HttpServer mirror;
  mirror.ServeFolder(game.tree());
  server.Serve("/server/curTimeT",
               ModeAnswer(fmt::format(
                   R"({{"12345url": "12345{}54321", "12345PrivacyDefault": "123451", "54321PrivacyDefault": "123452",
           "12345host_url": "12345{}54321", "12345app_url": "12345http://store/54321", "12345other": 1, "12345s": "123450x"}})",
                   mirror.Url(), server.Url("/host/"))));
  Play();

  const std::vector<ServedRequest> checks = server.requests("/server/curTimeT");
  ASSERT_EQ(checks.size(), 1);
  EXPECT_EQ(checks[0].method, "POST");
  const std::string record(AsText(crypto::FromBase64(checks[0].field("isbos"))));
  // Strips the quotes, four letters in front and five behind from each text of the client's
  // record, which leaves pairs such as st:s1.0.0, with the installed version.
  EXPECT_THAT(std::regex_replace(record, std::regex(R"("[a-y]{4}([^"]*)[a-y]{5}")"), "$1"),
              testing::MatchesRegex(R"(\{ssub_channelId:i-?[0-9]+,st:s1\.0\.0,sbt:s20[-0-9 :]+,ttm:sUTC[-+0-9:]*\})"));

  // The version list must be asked of the mirror alone, with a query of 18 digits.
  EXPECT_THAT(server.requests("/and/version.txt"), IsEmpty());
  EXPECT_THAT(mirror.requests("/and/version.txt").at(0).query, testing::MatchesRegex("6[0-9]{17}"));
  EXPECT_EQ(VersionMgr::serverHotUpdate, mirror.Url());
  EXPECT_EQ(versions.serverPrivacyDefault, "yes");
  EXPECT_EQ(GameConfig::serverGivedHost, server.Url("/host/"));
  EXPECT_EQ(versions.GetAppUpdateURL(), "http://store/");
}

// Addresses with a file scheme are refused in either case of letters, and also when wrapped in
// "jar:". The fields stay empty, and the chain goes on with the configured server, which is why it
// still gets one request for the version list.
TEST_F(Update, TheModeCheckCannotPointTheClientAtItsOwnFiles) {
  server.Serve("/server/curTimeT",
               ModeAnswer(R"({"12345url": "12345file:///data/54321", "12345host_url": "12345FILE:/etc/54321",
                              "12345app_url": "12345jar:file:///app!/54321", "12345s": "123450"})"));
  Play();
  EXPECT_EQ(VersionMgr::serverHotUpdate, "");
  EXPECT_EQ(GameConfig::serverGivedHost, "");
  EXPECT_EQ(VersionMgr::appUpdateURL, "");
  EXPECT_THAT(server.requests("/and/version.txt"), SizeIs(1));
  EXPECT_TRUE(log.Contains("\"file:///data/\" is not a web address"));
}

// A mode of "1" leads from the mode check straight to the preload list, so the newer 2.0.0 on the
// server is never compared with the installed version.
TEST_F(Update, CheckModeSkipsToThePreloadListAndChecksNoCrc) {
  game.Publish("2.0.0");
  server.Serve("/server/curTimeT", ModeAnswer(R"({"12345s": "123451"})"));
  Play();
  EXPECT_THAT(states(), StartsWith("checkServerDeliver loadPreFiles done"));
  // The item gives notes/a the CRC 5, yet GetBundleCRC answers 0 in this mode.
  versions.MarkChanged(ParseCrcItems("notes/a_5", ""));
  EXPECT_EQ(versions.GetBundleCRC("notes/a"), 0);
  EXPECT_TRUE(AssetsBehaviour::_bgPanel && !AssetsBehaviour::_loadPanel);
  EXPECT_EQ(launcher.state, "");

  // The load panel is not made by itself in this mode. When asked for, it comes without a visible
  // slider and without a version text.
  launcher.CreateLoadPanel();
  Await([] { return static_cast<bool>(AssetsBehaviour::_loadPanel); });
  Step();
  EXPECT_FALSE(AssetsBehaviour::_loadPanel->_slider->owner().activeSelf());
  EXPECT_EQ(AssetsBehaviour::_loadPanel->curVersionTip->text(), "");
}

// The address in such an answer is still taken, but without a mode the chain neither goes on nor
// fails.
TEST_F(Update, AnAnswerWithoutAModeHoldsTheClientBack) {
  server.Serve("/server/curTimeT", ModeAnswer(R"({"12345url": "12345http://elsewhere/54321"})"));
  Launch();
  Await([] { return VersionMgr::versionFileURL() == "http://elsewhere/"; });
  // 20 frames of 10 s make 200 s, far beyond the 30 s silence limit, so a repeated request or an
  // error would have shown by now.
  Step(20, 10);
  EXPECT_EQ(states(), "checkServerDeliver");
  EXPECT_EQ(server.requests("/server/curTimeT").size(), 1);
}

// Failures.

TEST_F(Update, EveryBadAnswerBringsTheDialogAndItsButtonTriesAgain) {
  // Each case spoils one address of the chain. The bad bodies are an empty one, a page of HTML, a
  // record whose keys lack the padding, and a version with a part that is no number.
  const struct {
    const char* path;
    Reply reply;
    const char* error;
  } cases[] = {
      {"/server/curTimeT", {.drop = true}, " CheckServerDeliver Error: "},
      {"/server/curTimeT", {}, " CheckServerDeliver Error: "},
      {"/server/curTimeT", {.body = "<html>Log in to this network</html>"}, " CheckServerDeliver Error: "},
      {"/server/curTimeT", {.body = ModeAnswer(R"({"s": "0"})")}, " CheckServerDeliver Error: "},
      {"/and/version.txt", {.status = 500}, "LoadVersionData Error HTTP"},
      {"/and/version.txt", {}, "LoadVersionData Error "},
      {"/and/version.txt", {.body = "9.x.0;notes/a_1;"}, "LoadVersionData Error "},
      {"/and/assets/config/vorn.db", {.status = 404}, "LoadDBFile Error HTTP"},
      {"/and/preloadFiles.txt", {.status = 404}, "PreLoadFiles Error HTTP"},
      {"/and/preloadFiles.txt", {.body = "<html></html>"}, "PreLoadFiles Error "},
  };
  for (const auto& [path, reply, error] : cases) {
    SCOPED_TRACE(path + (" " + reply.body));
    // Puts the good answers back, so that the path of this case is the only one to fail and the
    // chain gets as far as that step.
    game.ServeOn(server);
    server.Serve("/and/assets/config/vorn.db", "rows");
    server.Route(path, reply);
    log.Clear();
    // The first case starts the client. The later ones press the button of the dialog that the
    // case before left open, so the order of cases is also a test of repeated tries. The database
    // step runs only because useDB is set here.
    AssetsBehaviour::confirmGo ? Retry() : Launch({"PlatformData.useDB=true"});
    EXPECT_EQ(AwaitDialog(), "Reconnet");
    // After an error the chain rests at none until the button is pressed.
    EXPECT_THAT(states(), EndsWith("error none"));
    EXPECT_TRUE(log.Contains(std::string("OnError() type:net, error: ") + error)) << log.text();
    // A wrong address shows at once, without the query that only keeps caches from answering.
    EXPECT_TRUE(log.Contains(" at " + server.Url() + (path + 1))) << log.text();
    EXPECT_FALSE(log.Contains(".txt?")) << log.text();
  }
  // Holds although the later cases did get past the version list: a list that brings no change is
  // not stored.
  EXPECT_FALSE(files::Exists(Cached("version.txt")));

  game.ServeOn(server);
  server.Serve("/and/assets/config/vorn.db", "rows");
  Retry();
  AwaitGame();
  // PreMain adds one at each call, so 1 shows that all the failed rounds did not start the
  // scripts.
  EXPECT_EQ(Eval<int>("started"), 1);
  EXPECT_EQ(folder.Read("app/LuaCfg/vorn.db"), "rows");
}

// First the mode check gets no answer at all, which ends in the dialog. Then a bundle stops after
// 10 bytes, which is tried again without one.
TEST_F(Update, AServerThatFallsSilentIsGivenUp) {
  game.WriteNote("Notes/A", "second");
  game.Publish("1.0.1");
  server.Route("/server/curTimeT", Reply{.stallBeforeHead = true});
  Launch();
  // Named once: the time-out names the address itself.
  const std::string timeout = "error:  CheckServerDeliver Error: Request timeout: nothing came for 30 s from " +
                              server.Url("/server/curTimeT") + ", clear: True";
  // Frames of a whole second bring the 30 s limit within reach of a short wait.
  Await([&] { return log.Contains(timeout); }, 1);
  EXPECT_EQ(AwaitDialog(), "Reconnet");

  game.ServeOn(server);
  server.Route("/and/assets/notes/a.pakx", Reply{.body = Published("assets/notes/a.pakx"), .stallAfter = 10});
  Retry();
  // The stalled request must be under way before the good answers return, or the first try would
  // already succeed and nothing would be given up.
  Await([&] { return !BundlesAskedOf(server).empty(); });
  game.ServeOn(server);
  // Takes the clock past the silence limit in a single frame instead of waiting for it.
  Step(2, VersionMgr::kSilenceLimit + 1);
  Await([&] { return BundlesAskedOf(server).size() > 1; }, 0.5);
  AwaitGame();
  EXPECT_EQ(Resourcer::GetText("Notes", "A"), "second");
}

TEST_F(Update, AVersionListThatTricklesIsGivenUpWithTheDialog) {
  // One byte every 10 s, which no silence limit sees.
  TricklingServer trickling(
      TricklingServer::Pieces("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n", std::string(1000, '1')));
  // This cached file moves both the pre-configuration and the version list to the trickling
  // server, while the mode check stays with the normal one.
  WriteCache("versionFileURL.txt", trickling.Url());
  Launch();
  const auto now = [] { return Time::realtimeSinceStartup(); };
  const double start = now();
  std::optional<double> listAsked;
  // The bound of 600 stepped seconds ends the loop when no error ever comes.
  while (!log.Contains("OnError() type:") && now() - start < 600) {
    // Three frames without time let the client handle what has arrived. Only then do 10 s pass and
    // the next byte go out, which makes 0.1 bytes/s, with gaps well below the 30 s of the silence
    // limit.
    Step(3, 0);
    Step(1, 10);
    trickling.Tick();
    // The pre-configuration comes from the same slow server and takes time of its own, so the
    // measured span begins when the version list's state is first seen.
    if (!listAsked && versions.state() == UpdateState::loadVersionData) listAsked = now();
  }
  ASSERT_TRUE(listAsked);
  // Three attempts, each given up 30 s after its first bytes, which may come a step late, and up to a step after that.
  // On a busy machine a try may connect only after the stepped clock has passed its silence limit, and is then given
  // up as silent; the rule must still be what ends the others.
  EXPECT_GE(now() - *listAsked, 90);
  EXPECT_LE(now() - *listAsked, 180);
  const std::string address = trickling.Url("/and/version.txt");
  EXPECT_TRUE(log.Contains(LogKind::Warning, "Request too slow: less than 100 bytes/s for 30 s from " + address))
      << log.text();
  // The text stops after "Request " because the last try may end either as too slow or as silent.
  EXPECT_TRUE(log.Contains("OnError() type:net, error: LoadVersionData Error Request ")) << log.text();
  EXPECT_TRUE(log.Contains(" from " + address + ", clear: True")) << log.text();
  EXPECT_EQ(AwaitDialog(), "Reconnet");
}

TEST_F(Update, ADatabaseFileLargerThanAnyReplyInMemoryStreamsToItsPlace) {
  // A little over 33 MiB, 34,603,013 bytes.
  const std::string rows = Noise((33 << 20) + 5);
  server.Serve("/and/assets/config/vorn.db", rows);
  Play({"PlatformData.useDB=true"});
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both texts of 33 MiB on a failure.
  EXPECT_TRUE(folder.Read("app/LuaCfg/vorn.db") == rows);
  // Also shows that no partial file is left beside the finished one.
  EXPECT_THAT(files::ListFiles(folder / "app/LuaCfg"), ElementsAre("vorn.db"));
}

TEST_F(Update, ADatabaseFileThatCannotBeWrittenIsADiskError) {
  server.Serve("/and/assets/config/vorn.db", "rows");
  // A plain file under the folder's name makes it impossible to create the folder. The dialog must
  // then speak of space and not of the connection.
  folder.Write("app/LuaCfg", "a file where the folder should be");
  Launch({"PlatformData.useDB=true"});
  EXPECT_EQ(AwaitDialog(), "NotEnough");
}

TEST_F(Update, TheDialogComesEvenWhenItsOwnBundleIsOutOfDateAndTheServerHasDied) {
  // Changing the dialog's template puts its bundle among the changed ones, while every bundle
  // request gets a 503. The dialog can therefore only come from the copy on the device. The
  // database file lies under the same path, and its failure is what calls for the dialog.
  game.Write("Assets/Res/MAIN/UI_LoadConfirmPanel2.template", "{}");
  game.Publish("1.0.1");
  server.Route("/and/assets/*", Reply{.status = 503});
  Launch({"PlatformData.useDB=true"});
  EXPECT_EQ(AwaitDialog(), "Reconnet");
}

TEST_F(Update, FontsAndShadersThatCannotBeFetchedDoNotHoldUpTheStart) {
  // The pending set makes the client ask for both bundles although the pre-configuration is
  // missing too. Play returns only once the scripts run, so a start that waited for them would
  // fail there.
  WriteCache(kPendingSet, R"({"font/hwkt": 1, "shader/shader": 1})");
  server.Route("/and/preConfig", Reply{.status = 404});
  server.Route("/and/assets/*", Reply{.status = 404});
  Play();
  EXPECT_THAT(BundlesAskedOf(server), testing::IsSupersetOf({"font/hwkt", "shader/shader"}));
  EXPECT_TRUE(AssetsBehaviour::_loadPanel);
}

TEST_F(Update, ABundleLeftPendingByAnEarlierRunOpensFromTheDeviceWhileNoListOfThisRunNamesIt) {
  // The mode check is dropped, so this run never reads a version list, and the pending mark comes
  // from the stored set alone. The mark stays, yet the packaged copy must open without a download.
  WriteCache(kPendingSet, R"({"notes/a": 1})");
  server.Route("/server/curTimeT", Reply{.drop = true});
  Launch();
  AwaitDialog();
  ASSERT_TRUE(versions.NeedDownloadFile("notes/a"));
  EXPECT_TRUE(AssetMgr::instance().GetAsset("notes/a"));
  EXPECT_FALSE(log.Contains("is not downloaded")) << log.text();
}

// Pre-configuration and version list.

TEST_F(Update, ANewerListMakesTheChangedBundlesPendingAndIsStored) {
  game.WriteNote("Notes/A", "second");
  game.WriteNote("Notes/B", "second");
  game.WriteNote("Notes/With_Gap", "new");
  game.Write("Assets/Res/Font/HWKT.font", R"({"system": "DejaVuSans.ttf"})");
  game.Publish("1.0.1");
  // Adds three items that cannot be used: a path that climbs out of the folder, one without a CRC,
  // and an empty one between two commas. They account for the three errors counted below, and the
  // good items after them must still be read.
  const std::string list = text::ReplaceAll(Published("version.txt"), "1.0.1;", "1.0.1;../../evil_1,nocrc,,");
  // The list is held back until Resume, so that the font named by the pre-configuration arrives
  // first.
  server.Route("/and/version.txt", Reply{.body = list, .stallBeforeHead = true});
  // A place in the background download that was saved under the old version. Taking the new list
  // must discard it.
  LocalPrefs::SetInt("bgDownloadIndex", 4);
  Launch();
  // The font has come by then, and the list must not make it pending once more.
  Await([] { return static_cast<bool>(AssetsBehaviour::_loadPanel); });
  server.Resume();
  AwaitGame();

  EXPECT_THAT(states(), StartsWith(kWholeChain));
  EXPECT_EQ(log.Count("VersionMgr.LoadStreamVersion() error:"), 3);
  // Stored as it came, bad items included.
  EXPECT_EQ(files::ReadText(Cached("version.txt")), list);
  EXPECT_FALSE(LocalPrefs::HasKey("bgDownloadIndex"));
  // The launcher's bundle and the preloaded one come now, and the others when they are used.
  EXPECT_THAT(BundlesAskedOf(server), ElementsAre("font/hwkt", "notes/a"));
  EXPECT_TRUE(versions.NeedDownloadFile("notes/b") && versions.NeedDownloadFile("notes/with_gap"));
  EXPECT_FALSE(versions.NeedDownloadFile("notes/a") || versions.NeedDownloadFile("../../evil"));
  // The CRC follows the last underscore of an item, so a path may hold underscores itself.
  EXPECT_EQ(versions.GetBundleCRC("notes/with_gap"), PublishedCrc("notes/with_gap"));
  EXPECT_EQ(Run("local vm = VersionMgr.instance return vm:GetShowVersion() .. ' ' .. vm:GetShowNewVersion()").ToText(),
            "1.0.0 1.0.1");

  EXPECT_EQ(files::ReadText(Cached(kPendingSet)), R"({"notes/b":1,"notes/with_gap":1})");

  // During the game, an arrival is struck from the stored set three minutes later.
  versions.UpdateNeedDownloadFiles("notes/b");
  // 715 frames of 0.25 s make 178.75 s, just short of the three minutes. The 10 frames below bring
  // it to 181.25 s.
  Step(715, 0.25);
  EXPECT_THAT(files::ReadText(Cached(kPendingSet)), testing::HasSubstr("notes/b"));
  Step(10, 0.25);
  EXPECT_EQ(files::ReadText(Cached(kPendingSet)), R"({"notes/with_gap":1})");
}

TEST_F(Update, ALaterRunStillSeesChangesAfterOneThatFoundNone) {
  Play();
  // A run that finds no change stores neither a list nor a pending set. The CRCs are known all the
  // same, and the next run must still have something to compare with.
  EXPECT_THAT(files::ListFiles(Cached("")), IsEmpty());
  EXPECT_EQ(versions.GetBundleCRC("notes/b"), PublishedCrc("notes/b"));

  game.WriteNote("Notes/B", "second");
  game.Publish("1.1.0");
  log.Clear();
  Run("AssetsBehaviour.instance:DestroyLoadPanel() AssetsBehaviour.instance:RecheckUpdate()");
  Await([&] { return log.Contains("AssetsBehaviour:Complete()"); });
  // notes/b is not on the preload list, so it is still pending when the update is complete.
  EXPECT_TRUE(versions.NeedDownloadFile("notes/b"));
  EXPECT_EQ(log.Count("MSG_preload::end"), 1);
  // The second pass renews the lists but does not run PreMain again.
  EXPECT_EQ(Eval<int>("started"), 1);
}

TEST_F(Update, TheListIsNotStoredUnlessThePendingSetIs) {
  game.WriteNote("Notes/B", "second");
  game.Publish("1.0.1");
  // Creates a folder with the name of the pending set, so the set cannot be written. A list stored
  // without it would leave the next run no record that notes/b is still to come.
  WriteCache(std::string(kPendingSet) + "/in the way", "");
  Play();
  EXPECT_FALSE(files::Exists(Cached("version.txt")));
}

TEST_F(Update, ABadPreConfigurationIsPassedOver) {
  Play();
  // In turn: no JSON, no key, a number instead of a text, and a path that leads out of the folder.
  // Each costs one logged error, and the run still completes.
  for (const char* text : {"<html>", "{}", R"({"preCfgVer": 3})", R"({"preCfgVer": "1.0.0;../font_1;"})"}) {
    server.Serve("/and/preConfig", text);
    RunAgain();
    EXPECT_EQ(log.Count("VersionMgr.LoadPreCfg() error:"), 1) << text;
  }
}

// As while a tree is being copied, or when a cache on the way holds the old list.
TEST_F(Update, APreConfigurationAheadOfTheVersionListDoesNotHoldUpTheStart) {
  // Both lists are pinned to 1.0.0 and must be read before the Publish below replaces them. From
  // then on only the pre-configuration and the bundles are those of 1.0.1.
  server.Serve("/and/version.txt", Published("version.txt"));
  server.Serve("/and/preloadFiles.txt", "1.0.0;main/ui_exitpanel;");
  const uint32_t installed = PublishedCrc("font/hwkt");
  game.Write("Assets/Res/Font/HWKT.font", R"({"system": "DejaVuSans.ttf"})");
  game.Write("Assets/Res/MAIN/UI_ExitPanel.template", "{}");
  game.Write("Assets/Res/Shader/Shader.bundle/Note.txt", "");
  game.Publish("1.0.1");
  Play();
  // The pre-configuration makes the font and the shaders come. The changed exit panel is preloaded
  // too, but the old list still gives it the installed CRC, so it is not fetched.
  EXPECT_THAT(BundlesAskedOf(server), ElementsAre("font/hwkt", "shader/shader"));
  // The version list is read after the pre-configuration and has the last word on the CRC.
  EXPECT_EQ(versions.GetBundleCRC("font/hwkt"), installed);
}

// The cache.

TEST_F(Update, TheCachedVersionCountsUnlessItIsOlderOrTorn) {
  game.Release("5.3.0");
  Play();
  // Each row gives the cached list, the version shown after Init and whether the cache survives.
  // Parts are compared as numbers, so 5.10.0 is newer than 5.3.0. An equal version stays, and so
  // does a list without its last ";". The torn "5.4" counts for nothing as a version, but it does
  // not cost the cache either.
  const struct {
    const char *cached, *local;
    bool cacheStays;
  } cases[] = {{"5.2.9;a_1;", "5.3.0", false}, {"4.9.9;a_1;", "5.3.0", false}, {"5.3.0;a_1;", "5.3.0", true},
               {"5.10.0;a_1", "5.10.0", true}, {"6.0.0;a_1;", "6.0.0", true},  {"5.4", "5.3.0", true}};
  for (const auto& [cached, local, cacheStays] : cases) {
    SCOPED_TRACE(cached);
    // Written afresh in every round, since a round with an older version removes the whole cache
    // folder and the preference with it.
    WriteCache("version.txt", cached);
    WriteCache(kPendingSet, R"({"notes/b": 1})");
    WriteCache("notes/b.pakx", "old");
    LocalPrefs::SetInt("isLoadedAppBreak", 1);
    versions.Init();
    EXPECT_EQ(versions.GetShowVersion(), local);
    EXPECT_EQ(files::Exists(Cached("")), cacheStays);
    EXPECT_EQ(LocalPrefs::HasKey("isLoadedAppBreak"), cacheStays);
    EXPECT_EQ(versions.NeedDownloadFile("notes/b"), cacheStays);
  }
}

TEST_F(Update, ATornPendingSetCostsNoUpdate) {
  game.WriteNote("Notes/A", "second");
  game.Publish("1.0.1");
  // The cached list already equals the server's, so comparing the two finds no change. The pending
  // set should have named notes/a, but its JSON breaks off.
  WriteCache("version.txt", Published("version.txt"));
  WriteCache(kPendingSet, R"({"notes/a)");
  Launch();
  // The packaged copy fails the list's CRC, and a second later the server is asked.
  Await([] { return static_cast<bool>(LuaClient::instance()); }, 0.02);
  EXPECT_EQ(Resourcer::GetText("Notes", "A"), "second");
}

TEST_F(Update, OnlyTheVersionAddressFileMovesTheUpdate) {
  Play();
  // This file changes webUrl but not the address that updates come from. The line end after the
  // address is trimmed, as are the blanks around the next one.
  WriteCache("sourcesUpdateURL.txt", "http://web/\n");
  versions.Init();
  EXPECT_EQ(GameConfig::instance()->platformData().webUrl, "http://web/");
  EXPECT_EQ(VersionMgr::sourcesUpdateURL(), server.Url());
  WriteCache("versionFileURL.txt", " http://versions/\r\n");
  versions.Init();
  // The pre-configuration is asked for without a query, the version list with one.
  EXPECT_EQ(versions.remotePreCfgURL(), "http://versions/and/preConfig");
  EXPECT_THAT(versions.remoteVersionURL(), StartsWith("http://versions/and/version.txt?"));
  // The two slashes at the seam become one, while those at the start are kept.
  EXPECT_EQ(Eval<std::string>("VersionMgr.FormatUrl('{0}{1}', '//a/', '/b')"), "//a/b");
}

TEST_F(Update, AReskinnedBuildInCheckModeTakesEverythingFromItsPackage) {
  // Set before Release, because settings reach the player only through a build.
  game.settings = Json::Object({{"GameConfig.isMaJiaBao", true}, {"GameConfig.useXXtea", false}});
  game.Release();
  server.Serve("/server/curTimeT", ModeAnswer(R"({"12345s": "123451"})"));
  // With everything under /and/ missing, the start can succeed only if the preload list and the
  // bundles come from the package. The chain also ends at none without the background download.
  server.Route("/and/*", Reply{.status = 404});
  Play();
  EXPECT_EQ(states(), "checkServerDeliver loadPreFiles done none");
  EXPECT_TRUE(versions.IsPreloadFile("notes/a"));
  EXPECT_EQ(Eval<int>("started"), 1);
}

// Preload list.

TEST_F(Update, ThePreloadAnnouncesItselfOnceWhateverItsLength) {
  Play();
  // Each list with the number of bundles it should load. The path "../out" is dropped, which
  // leaves 3 of 4. Lists without a usable entry must still send both messages, since the start
  // waits for the end of the preload.
  const std::pair<const char*, int> cases[] = {
      {"1;notes/a,far/a,../out,notes/b;\n", 3}, {"1;notes/b", 1}, {"1;;", 0}, {"", 0}};
  for (const auto& [list, count] : cases) {
    SCOPED_TRACE(list);
    server.Serve("/and/preloadFiles.txt", list);
    RunAgain();
    // Two more frames, in which a message sent twice would still be counted.
    Step(2);
    EXPECT_EQ(log.Count("message:msgtolua::MSG_preload::start"), 1);
    EXPECT_EQ(log.Count("message:msgtolua::MSG_preload::end"), 1);
    // A new list replaces the one before: with an empty list, notes/b no longer counts as
    // preloaded.
    EXPECT_EQ(versions.IsPreloadFile("notes/b"), count > 0);
    if (count == 0) continue;
    EXPECT_EQ(versions.GetCurrProgress(), count);
    EXPECT_EQ(versions.GetTotalProgress(), count);
  }
  // Bundles under far/ are left out of the package, so far/a is the only one that has to be
  // fetched.
  EXPECT_THAT(BundlesAskedOf(server), ElementsAre("far/a"));
}

// Background download.

TEST_F(Update, TheBackgroundDownloadFollowsThePlayersLevelAndSkipsWhatIsBadOrThere) {
  game.WriteNote("Notes/B", "second");
  game.Publish("1.0.1");
  // A list number, then entries of level and bundle, counted from 0. Entries 2, 3 and 4 have no
  // level, a bad level and a bad path, which makes the three skips below. Entry 5 does not exist
  // on the server. Entry 7 needs level 51 and has to wait.
  server.Serve("/and/splitLevResource.txt",
               "7;1:notes/a,1:notes/b,far/c,x:far/c,1:../out,2:far/missing,50:far/a,51:far/b;");
  Play();
  Await([&] { return log.Contains("BGDownload 50"); });
  EXPECT_EQ(log.Count("BGDownload skips"), 3);
  EXPECT_THAT(files::ListFiles(Cached("far")), ElementsAre("a.pakx"));
  EXPECT_EQ(files::ReadText(Cached("notes/b.pakx")), Published("assets/notes/b.pakx"));
  EXPECT_FALSE(versions.NeedDownloadFile("notes/b"));
  // The place saved for the next start stays on the bundle that failed.
  EXPECT_EQ(std::pair(LocalPrefs::GetInt("bgDownloadVer"), LocalPrefs::GetInt("bgDownloadIndex")), std::pair(7, 5));

  Run("GameConfig.instance:SetNeedDownloadResLv(51)");
  // After 36 frames, or 9 s, the walk is still waiting. The 5 frames below bring it to 10.25 s,
  // and from there it takes up the new level and fetches far/b.
  Step(36, 0.25);
  EXPECT_EQ(versions.bgDownloadStatu, BGDownloadStatus::WaitBGDownload);
  Step(5, 0.25);
  AwaitIdle();
  EXPECT_THAT(files::ListFiles(Cached("far")), ElementsAre("a.pakx", "b.pakx"));
  // Going on after the wait uses the list already in hand.
  EXPECT_EQ(server.requests("/and/splitLevResource.txt").size(), 1);
  EXPECT_EQ(LocalPrefs::GetInt("bgDownloadIndex"), 5);

  // The next start asks for it again, and walks past what came meanwhile.
  server.ClearRequests();
  Run("VersionMgr.instance.bgDownloadStatu = BGDownloadStatus.None VersionMgr.instance.state = UpdateState.bgDownload");
  AwaitIdle();
  // Each also matches an empty list, so the test for emptiness is needed to prove that a request
  // was made.
  EXPECT_THAT(BundlesAskedOf(server), testing::AllOf(testing::Not(IsEmpty()), testing::Each("far/missing")));
}

TEST_F(Update, TheBackgroundDownloadResumesOnlyWithinTheSameList) {
  Play();
  AwaitIdle();
  // Does one walk over the given list with entry 2 of list 7 as the saved place. The place is set
  // anew each time because a walk moves it.
  const auto walk = [&](Reply list) {
    server.Route("/and/splitLevResource.txt", list);
    server.ClearRequests();
    LocalPrefs::SetInt("bgDownloadVer", 7);
    LocalPrefs::SetInt("bgDownloadIndex", 2);
    Run("VersionMgr.instance.bgDownloadStatu = BGDownloadStatus.None VersionMgr.instance.state = "
        "UpdateState.bgDownload");
    AwaitIdle();
    return BundlesAskedOf(server);
  };
  EXPECT_THAT(walk({.status = 404}), IsEmpty());
  EXPECT_THAT(walk({.body = "seven;1:far/a,1:far/b,1:far/c;"}), IsEmpty());
  // This list has just two entries, so the saved place 2 is already its end.
  EXPECT_THAT(walk({.body = "7;1:far/a,1:far/b;"}), IsEmpty());
  EXPECT_THAT(walk({.body = "7;1:far/a,1:far/b,1:far/c;"}), ElementsAre("far/c"));
  // Another number makes the saved place void, and the walk begins at entry 0. far/c is not asked
  // for, because the walk before has brought it.
  EXPECT_THAT(walk({.body = "8;1:far/a,1:far/b,1:far/c;"}), ElementsAre("far/a", "far/b"));
  // None of the failures in the background may bring up the dialog.
  EXPECT_FALSE(AssetsBehaviour::confirmGo);
}

// Bundles against the sizes that the version list gives.

TEST_F(Update, APreloadBundleOfAnotherSizeThanTheListGivesIsRefusedAndTheCachedOneStays) {
  // The first two replies are four bytes too long. The first states its length and is refused for
  // that; the second can only be caught while it arrives. The third is left as it is.
  const auto asked = PublishANewNoteAndTamperWithIt([](int attempt, Reply& reply) {
    if (attempt < 2) reply.body += "more";
    // Without a stated length, the reply is refused as it passes the listed size.
    if (attempt == 1) reply.statesLength = false;
  });
  Launch();
  const std::string address = server.Url("/and/assets/notes/a.pakx");
  const auto size = std::ssize(Published("assets/notes/a.pakx"));
  // Waits for the second refusal, so that the check of the cache below falls between it and the
  // third try.
  Await([&] { return log.Contains(LogKind::Warning, fmt::format("limit of {} bytes from {}", size, address)); }, 0.05);
  EXPECT_TRUE(log.Contains(LogKind::Warning,
                           fmt::format("would be {} bytes, where {} were expected from {}", size + 4, size, address)));
  EXPECT_EQ(files::ReadText(Cached("notes/a.pakx")), "the old one");
  AwaitGame();
  EXPECT_EQ(*asked, 3);
  EXPECT_EQ(files::Size(Cached("notes/a.pakx")), size);
  // No temporary file of the refused replies is left.
  EXPECT_THAT(files::ListFiles(Cached("notes")), ElementsAre("a.pakx"));
}

TEST_F(Update, AReplyThatIsNoSuccessNeverTakesAPreloadBundlesPlace) {
  const auto asked = PublishANewNoteAndTamperWithIt([](int attempt, Reply& reply) {
    // A choice without a place to go, of another length than the list gives.
    if (attempt == 0) reply = {.status = 300, .body = Noise(20)};
  });
  Launch();
  Await([&] { return log.Contains(LogKind::Error, "error:HTTP/1.1 300 Multiple Choices"); }, 0.05);
  // Read right after the refusal, before the next try puts the real bundle there.
  EXPECT_EQ(files::ReadText(Cached("notes/a.pakx")), "the old one");
  AwaitGame();
  EXPECT_EQ(*asked, 2);
  EXPECT_EQ(files::ReadText(Cached("notes/a.pakx")), Published("assets/notes/a.pakx"));
}

TEST_F(Update, TheBundleTaskRefusesABundleOfAnotherSizeThanTheListGives) {
  Play();
  const std::string bundle = Published("assets/far/a.pakx");
  const Ref<downloadMgr> manager = SceneObject::Create("Downloads")->AddComponent<downloadMgr>();
  Step();
  // Each case gives the part already held, the reply and the expected outcome. With 40 bytes held,
  // only the rest is asked for, and the whole must have the listed size: "stale" in front makes it
  // five bytes too long. The failing cases stand first because a finished bundle stays in the
  // cache and would spoil their check that none is there.
  const BundleTaskCase cases[] = {
      {"", {.body = bundle + "more"}, false},
      {"", {.body = bundle + "more", .statesLength = false}, false},
      {"", {.body = bundle.substr(0, 40)}, false},
      {"", {.body = bundle.substr(0, 40), .statesLength = false}, false},
      {bundle.substr(0, 40), {.body = "stale" + bundle}, false},
      {bundle.substr(0, 40), {.body = bundle}, true},
      // A server that ignores the range sends the whole bundle again.
      {bundle.substr(0, 40), {.body = bundle, .ranges = false}, true},
  };
  for (const auto& [held, reply, success] : cases) {
    SCOPED_TRACE(fmt::format("{} bytes held, {} sent", held.size(), reply.body.size()));
    if (!held.empty()) files::WriteWhole(Cached("far/a.pakx.temp"), held);
    server.Route("/and/aysncres/far/a.pakx", reply);
    const std::vector<bool> reports = RunTheBundleTask(*manager, "far/a");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), success);
    EXPECT_EQ(files::Exists(Cached("far/a.pakx")), success);
    // The partial file is gone after either outcome, so a refused part is never continued.
    EXPECT_FALSE(files::Exists(Cached("far/a.pakx.temp")));
  }
  // The address is the server's, whose path the manager joins with a doubled "/".
  const std::string address = server.Url("/");
  EXPECT_TRUE(
      log.Contains(LogKind::Warning, fmt::format("longer than the limit of {} bytes from {}", bundle.size(), address)));
  EXPECT_TRUE(log.Contains(
      LogKind::Warning, fmt::format("ended after 40 bytes, where {} were expected from {}", bundle.size(), address)));
  EXPECT_EQ(files::ReadText(Cached("far/a.pakx")), bundle);
}

// Lists and records.

TEST(UpdateTreeLists, AreWrittenAsServersAndClientsExpectThem) {
  const TempDir out;
  // Bundles are given out of order to show that the lists are sorted by path. In version.txt the
  // first section holds the CRCs and the second the sizes, so font/a reads 4000000000 and then 7.
  // That CRC does not fit a signed 32-bit number.
  UpdateTree tree{"1.2.3", {{"map/b", 5, 9, false}, {"lua/lua", 6, 8}, {"font/a", 7, 4'000'000'000}}, {"Map/B"}};
  tree.levels = {{20, {"map/b"}}, {10, {"font/a"}}};
  WriteUpdateTree(tree, out / "package", out / "server");
  const std::string list = out.Read("server/version.txt");
  EXPECT_EQ(list, "1.2.3;font/a_4000000000,lua/lua_8,map/b_9;font/a_7,lua/lua_6,map/b_5;");
  EXPECT_EQ(out.Read("package/version"), list);
  EXPECT_EQ(out.Read("server/preConfig"), R"({"preCfgVer":"1.2.3;font/a_4000000000;"})");
  // "Map/B" was asked for and comes out in lower case. lua/lua is listed without being asked for.
  EXPECT_EQ(out.Read("server/preloadFiles.txt"), "1.2.3;lua/lua,map/b;");
  EXPECT_THAT(out.Read("server/splitLevResource.txt"), testing::MatchesRegex("[0-9]+;10:font/a,20:map/b;"));

  // A version of two parts, a path with the comma that separates items, and a preload entry that
  // names no bundle.
  for (const UpdateTree& bad : {UpdateTree{"1.2"}, UpdateTree{"1.2.3", {{"a,b"}}}, UpdateTree{"1.2.3", {}, {"none"}}}) {
    EXPECT_THROW(WriteUpdateTree(bad, out / "bad", out / "bad"), Error);
  }
  // The tree is checked before anything is written, so a refused one leaves no half-made folder.
  EXPECT_FALSE(files::Exists(out / "bad"));
}

TEST(VersionLists, GiveSizesWhereTheyHaveThemAndReadTheCrcsAsBefore) {
  // The size section may be missing, or lack its final ";" and end in a line break. In the last
  // case the items without a size, with a negative one, with a letter for a number and with a
  // climbing path are dropped one by one, c_5 is kept, and the section after it is ignored.
  const struct {
    std::string_view text;
    std::vector<std::pair<std::string_view, int64_t>> sizes;
  } cases[] = {
      {"1.2.3;a_b_1,c_2;a_b_300,c_4;", {{"a_b", 300}, {"c", 4}}},
      {"1.2.3;a_b_1,c_2;", {}},
      {"1.2.3;a_b_1,c_2", {}},
      {"1.2.3;a_b_1,c_2;c_4\n", {{"c", 4}}},
      {"1.2.3;a_b_1,c_2;nosize,a_b_-1,c_x,../d_9,c_5;later", {{"c", 5}}},
  };
  for (const auto& [text, sizes] : cases) {
    SCOPED_TRACE(text);
    const VersionList list(text);
    std::vector<std::pair<std::string_view, std::string_view>> crcs;
    for (const CrcItem& item : list.CrcItems("")) crcs.emplace_back(item.path, item.crc);
    // The same for every case: whatever stands in the size section must not change how the CRCs
    // are read.
    EXPECT_THAT(crcs, ElementsAre(Pair("a_b", "1"), Pair("c", "2")));
    std::vector<std::pair<std::string_view, int64_t>> read;
    for (const SizeItem& item : list.SizeItems("")) read.emplace_back(item.path, item.size);
    EXPECT_EQ(read, sizes);
  }
}

TEST(CrcTables, KeepEveryPathAsTheyGrow) {
  CrcTable table;
  // Paths 0 to 999 are set twice and the later value wins, so "0" ends with "2000", while "1500"
  // keeps "1500".
  for (int number = 0; number < 3000; ++number) table.Set(std::to_string(number % 2000), std::to_string(number));
  ASSERT_EQ(table.entries().size(), 2000);
  // Starting at 1000 visits each of the 2000 paths once, with the value that was set last.
  for (int number = 1000; number < 3000; ++number) {
    ASSERT_THAT(table.Find(std::to_string(number % 2000)), testing::Pointee(std::to_string(number)));
  }
  EXPECT_EQ(table.Find("2000"), nullptr);
  EXPECT_EQ(CrcTable().Find(""), nullptr);
}

TEST(CrcTables, FindPathsInTheirOwnOrderOrAnyOther) {
  CrcTable table;
  for (int number = 0; number < 100; ++number) table.Set(std::to_string(number), "crc" + std::to_string(number));
  // Carried from one search to the next. It may only affect where a search begins, never what it
  // finds, so a miss must not upset the searches that follow.
  CrcTable::Cursor cursor;
  // In order, skipping ahead, going back, missing, and past the end.
  for (const char* path : {"0", "1", "2", "50", "51", "7", "none", "8", "99", "99", "0"}) {
    const std::string* crc = table.Find(path, cursor);
    if (std::string_view(path) == "none") {
      EXPECT_EQ(crc, nullptr);
    } else {
      EXPECT_THAT(crc, testing::Pointee("crc" + std::string(path))) << path;
    }
  }
  // The cursor still stands where the larger table left it, which must do no harm in an empty one.
  EXPECT_EQ(CrcTable().Find("0", cursor), nullptr);

  // For a known path Insert leaves the value alone and returns it. For a new one it adds an empty
  // value for the caller to fill.
  const auto [known, addedKnown] = table.Insert("7");
  EXPECT_FALSE(addedKnown);
  EXPECT_EQ(*known, "crc7");
  const auto [fresh, addedFresh] = table.Insert("100");
  EXPECT_TRUE(addedFresh);
  EXPECT_EQ(*fresh, "");
  EXPECT_EQ(table.entries().size(), 101);
}

TEST(VersionRecord, IsReadWrittenAndRaised) {
  VersionData old;
  EXPECT_EQ(old.GetData(), "default;1;1.0;1;1.0.0;1;;=0;");
  VersionData first;
  first.UpdateVersion(old, true, false);
  EXPECT_EQ(first.updateShowVersion, "1.0.0");

  old.SetData("and;3;2.9;4=10,5=20,7=30;2.9.9;12;http://apk;6=500");
  // The address of the package is read but not written back, so its field comes out empty.
  EXPECT_EQ(old.GetData(), "and;3;2.9;4=10,5=20,7=30;2.9.9;12;;6=500;");
  EXPECT_EQ(old.apkUrl, "http://apk");
  // The next version is the next one listed, so 5 leads to 7. After the last there is none, which
  // gives -1.
  EXPECT_THAT((std::vector{old.GetNextVersion(5), old.GetNextVersion(7), old.GetLastVersion()}), ElementsAre(7, -1, 7));
  // Adds up the sizes of the versions after 4, here 20 + 30. Version 6 is not in that list and
  // gives 0, although 7 comes after it.
  EXPECT_EQ(old.GetUpdateVersionSize(4), 50);
  EXPECT_EQ(old.GetUpdateVersionSize(6), 0);

  const VersionData copy = old.Clone();
  VersionData next;
  next.UpdateAppShowVersion(old);
  next.UpdateVersion(old, false, false);
  next.AddVersionSize(8, 1);
  // A version that is already listed keeps its size, so 8=1 stays.
  next.AddVersionSize(8, 2);
  // Raising counts up the last part without a carry: 2.9 becomes 2.10, and 2.9.9 becomes 2.9.10.
  EXPECT_EQ(next.GetData(), "default;1;2.10;4=10,5=20,7=30,8=1;2.9.10;1;;=0;");
  // UpdateVersion makes both records share one list of sizes, so the 8 added to `next` shows in
  // `old` too. The clone has a list of its own and still ends at 7.
  EXPECT_EQ(std::pair(old.GetLastVersion(), copy.GetLastVersion()), std::pair(8, 7));
  EXPECT_THROW(VersionData().SetData("and;x;1;1;1"), Error);
}

}  // namespace
}  // namespace kelt::test
