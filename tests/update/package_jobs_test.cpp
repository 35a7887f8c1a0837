// The split package of the start-up chain, and the resource packages that scripts ask for.

#include <future>

#include "app/util/threader.h"
#include "assets/resourcer.h"
#include "downloads.h"
#include "foreign_packages.h"
#include "sdk/platform_data.h"
#include "update/packages/zip_helper.h"
#include "update_test.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr char kSplitPackage[] = "/and/appSpliteUpk_Break.rar";

class SplitPackage : public UpdateTest {
 protected:
  /// Holds the published "notes/b", and the list that says so.
  std::string Archive() {
    // The list names notes/b with its published checksum and far/a with 1, although the archive
    // holds no far/a. One bundle must thus count as up to date and the other not.
    folder.Write("split/notes/b.pakx", Published("assets/notes/b.pakx"));
    folder.Write("split/appBreakUpkCrcFiles", fmt::format("notes/b_{},far/a_1", PublishedCrc("notes/b")));
    // The archive is a zip although its address ends in .rar, so the update has to go by the
    // content.
    ZIPHelper::ZipCompress(folder / "split/", folder / "split.zip", "*", 0);
    return folder.Read("split.zip");
  }
};

TEST_F(SplitPackage, IsFetchedOnceAndSparesTheDownloadsOfItsBundles) {
  game.WriteNote("Notes/B", "second");
  game.WriteNote("Far/A", "second");
  game.Publish("1.0.1");
  const std::string archive = Archive();
  // The reply stops halfway until Resume is called, which holds the bar still long enough to be
  // read.
  server.Route(kSplitPackage, Reply{.body = archive, .stallAfter = archive.size() / 2});
  Launch({"GameConfig.isLoadAppBreakUpk=true"});
  // Half of the download is a quarter of the bar.
  Await([] {
    const Ref<LoadingPanel>& panel = AssetsBehaviour::_loadPanel;
    return panel && testing::Value(panel->stateDes->text(), testing::MatchesRegex("CheckUpdate2[45]\\.[0-9]%"));
  });
  server.Resume();
  AwaitGame();

  EXPECT_EQ(Resourcer::GetText("Notes", "B"), "second");
  // notes/b arrived with the split package under the right checksum. For far/a the list gave 1,
  // which is not what was published, so it still has to be downloaded.
  EXPECT_FALSE(versions.NeedDownloadFile("notes/b"));
  EXPECT_TRUE(versions.NeedDownloadFile("far/a"));
  EXPECT_THAT(files::ListFiles(Cached("")), ElementsAre("lastNeedUpdateFile.txt", "version.txt"));
  EXPECT_EQ(log.Count("SendLogToServer OnBreakAppUpkLoaded"), 2);

  server.ClearRequests();
  // Without clearing the log, a completion line from the first run could end the wait before the
  // second run has done anything.
  log.Clear();
  launcher.vmStartUpdate();
  Await([&] { return log.Contains("AssetsBehaviour:Complete()"); });
  EXPECT_THAT(server.requests(kSplitPackage), IsEmpty());
}

TEST_F(SplitPackage, TellsThePlayerWhetherTheNetworkOrTheFileFailed) {
  Launch({"GameConfig.isLoadAppBreakUpk=true"});
  // Nothing is served at the address yet, so the first failure is one of the network. The next
  // reply arrives but is no archive, which brings the other dialog.
  EXPECT_EQ(AwaitDialog(), "Reconnet");
  server.Serve(kSplitPackage, "no archive");
  Retry();
  EXPECT_EQ(AwaitDialog(), "NotEnough");
  EXPECT_THAT(files::ListFiles(Cached("")), IsEmpty());
  // The mark that spares later fetches must not be set by a failure, or the retry below would skip
  // the package.
  EXPECT_FALSE(LocalPrefs::HasKey("isLoadedAppBreak"));
  server.Serve(kSplitPackage, Archive());
  Retry();
  AwaitGame();
  EXPECT_EQ(LocalPrefs::GetInt("isLoadedAppBreak"), 1);
}

/// The game runs, and `Fetch(name, after)` notes in `heard` what becomes of the server's "/packages/<name>".
class ResourcePackage : public UpdateTest {
 protected:
  ResourcePackage() {
    Play();
    SetGlobal("packages", server.Url("/packages/"));
    SetGlobal("savePath", savePath);
    // Results are collected in one text, separated by "|". End notes its result before it calls
    // `after`, so a chain of fetches is heard in order. Of an error it keeps the leading word,
    // such as "netError". Unpack messages add SUCC or FAIL ahead of the callback's own entry.
    Run(R"(
      vm = VersionMgr.instance
      heard = ""
      local function Hear(text) heard = heard .. text .. "|" end
      SDKHelper.instance:SetComMsgToLuaCallBack(function(message)
        local result = message:match("^msgtolua::MSG_update_unpack::(%u+)::$")
        if result then Hear(result) end
      end)
      function Fetch(name, after)
        local function End(text) Hear(name .. " " .. text) if after then after() end end
        vm:HandleResPackage(packages .. name, savePath,
          function(done) downloaded = done end, function(done, total) unpacked = done / total end,
          function(success) End(tostring(success)) end, function(error) End(error:match("^%l+Error")) end,
          true, 4096, 0, 0, true)
      end)");
  }

  /// What the script has heard by the time that no job is left.
  std::string Outcome() {
    // One more step after the last job lets late callbacks speak. The text is then emptied, so the
    // next call returns just what came after this one.
    Await([&] { return versions.handleResPackageStatu == HandleResRackageEnum::None; }, 0);
    Step(1, 0);
    return Run("local all = heard heard = '' return all").ToText();
  }
  void AwaitDownloaded(int bytes) {
    // The exact comparison works because the server stalls at that very byte. Fetch does not reset
    // the count, so a value from an earlier fetch is still there when the next begins.
    Await([&] { return Eval<int>("downloaded or 0") == bytes; }, 0);
  }
  static void SetMode(const std::string& mode) { GameConfig::instance()->platformData().resPackageCompressMode = mode; }

  const std::string savePath = folder / "downloads/package";
};

TEST_F(ResourcePackage, OfEachKindIsUnpackedForAScript) {
  const std::pair<const char*, std::string> cases[] = {
      {"rar", foreign::Rar()}, {"lz4", foreign::Lz4Package()}, {"LZMA", foreign::LzmaPackage()}};
  for (const auto& [mode, package] : cases) {
    SCOPED_TRACE(mode);
    files::RemoveAll(Cached(""));
    // The package's own list gives hero 7 and other 8. Hero then agrees with the wanted 7 and is
    // settled, while other differs from the wanted 9 and must still be downloaded.
    versions.MarkChanged(ParseCrcItems("roles/hero_7,roles/other_9", ""));
    SetMode(mode);
    server.Serve("/packages/p", package);
    Run("unpacked = 0 Fetch('p')");
    EXPECT_EQ(Outcome(), "SUCC|p true|");
    EXPECT_EQ(Eval<double>("unpacked"), 1);
    EXPECT_EQ(files::ReadText(Cached("roles/hero.pakx")), foreign::Hero());
    EXPECT_THAT(files::ListFiles(Cached("")), IsEmpty());
    // The downloaded package is deleted once it is unpacked.
    EXPECT_THAT(files::ListFiles(folder / "downloads"), IsEmpty());
    EXPECT_FALSE(versions.NeedDownloadFile("roles/hero"));
    EXPECT_TRUE(versions.NeedDownloadFile("roles/other"));
  }
  // Three packages with three entries each. The list grows across packages and is not emptied in
  // between.
  EXPECT_EQ(Eval<int>("#vm.resPackageFiles"), 9);
}

TEST_F(ResourcePackage, ThatIsCutOrClimbsOutFailsAndWritesNothingOutsideTheCache) {
  using namespace std::string_literals;
  const std::pair<const char*, std::string> cases[] = {
      {"rar", foreign::Rar().substr(0, 100)},          {"rar", foreign::EscapingRar()},
      {"lz4", foreign::Lz4Package().substr(0, 100)},   {"lz4", "\0\1\0\0\0\x0b/../escaped\1\0\0\0x"s},
      {"LZMA", foreign::LzmaPackage().substr(0, 100)}, {"LZ4", foreign::Lz4Package()}};
  // Taken before the first case and compared after each one, so a file written beside the cache
  // would show.
  const std::vector<std::string> before = files::ListFiles(folder / "data");
  for (const auto& [mode, package] : cases) {
    SetMode(mode);
    server.Serve("/packages/p", package);
    Run("Fetch('p')");
    EXPECT_EQ(Outcome(), "FAIL|p ioError|") << mode;
    EXPECT_EQ(files::ListFiles(folder / "data"), before);
    EXPECT_FALSE(files::Exists(savePath));
  }
}

TEST_F(ResourcePackage, MayBeFollowedByAnotherFromItsOwnCallback) {
  server.Serve("/packages/p", foreign::Rar());
  // The failed fetch starts p from its error callback, and p starts itself again from its success
  // callback. The extra DownloadResPackage call must not add a result or disturb the running job.
  Run("Fetch('missing', function() Fetch('p', function() Fetch('p') vm:DownloadResPackage() end) end)");
  EXPECT_EQ(Outcome(), "missing netError|SUCC|p true|SUCC|p true|");
}

TEST_F(ResourcePackage, IsPausedAndResumed) {
  server.Route("/packages/p", Reply{.body = foreign::Rar(), .stallAfter = 50});
  // The pause comes before the fetch and must not hold it: the download still reaches 50 bytes.
  Run("vm:PauseResPackageHandle(true) Fetch('p')");
  AwaitDownloaded(50);
  Run("vm:PauseResPackageHandle(true)");
  server.Resume();
  Step(5, 60);
  // The server is sending again, but the paused job must leave the file at the 50 bytes it had.
  EXPECT_EQ(files::Size(savePath), 50);
  server.ClearRequests();
  Run("vm:PauseResPackageHandle(false)");
  EXPECT_EQ(Outcome(), "SUCC|p true|");
  EXPECT_THAT(RangesAskedOf(server), testing::Contains(StartsWith("bytes=50-")));
}

TEST_F(ResourcePackage, HearsOfAnUpdateErrorThatStopsItsDownload) {
  server.Route("/packages/p", Reply{.body = foreign::Rar(), .stallAfter = 50});
  Run("Fetch('p')");
  AwaitDownloaded(50);
  // The update's request for the time breaks off, and the resulting error ends the package's
  // download as well. The script must hear of it exactly once.
  server.Route("/server/curTimeT", Reply{.drop = true});
  launcher.vmStartUpdate();
  EXPECT_EQ(Outcome(), "p netError|");
}

TEST_F(ResourcePackage, KeepsItsErrorFromTheSplitPackage) {
  server.Route(kSplitPackage, Reply{.body = foreign::Rar(), .stallAfter = 50});
  GameConfig::instance()->isLoadAppBreakUpk = true;
  LocalPrefs::DeleteKey("isLoadedAppBreak");
  launcher.vmStartUpdate();
  // The second request shows that the split package is under way, so the failing fetch below falls
  // in the middle of it.
  Await([&] { return server.requests(kSplitPackage).size() == 2; });
  Run("Fetch('missing')");
  EXPECT_EQ(Outcome(), "missing netError|");
  // The package's error goes to its own callback. The update stays in its state and ends normally
  // after Resume, without an error in the log.
  EXPECT_EQ(versions.state(), UpdateState::preDownload);
  server.Resume();
  Await([&] { return versions.state() == UpdateState::none; });
  EXPECT_FALSE(log.Contains("OnError()"));
}

TEST_F(ResourcePackage, ThatIsReplacedNeverLendsItsBytesOrItsEndToTheNext) {
  // In the middle of the download, by a file of the same size.
  server.Route("/packages/old", Reply{.body = Noise(foreign::Rar().size()), .stallAfter = 50});
  server.Serve("/packages/p", foreign::Rar());
  Run("Fetch('old')");
  AwaitDownloaded(50);
  // The 50 bytes of noise are still in the shared save path. If the new download resumed from
  // them, it would have the right size but the wrong content, and the unpack would fail.
  Run("Fetch('p')");
  EXPECT_EQ(Outcome(), "SUCC|p true|");

  // While its unpack waits for the worker.
  std::promise<void> release;
  // Keeps the worker busy, so the unpack queued next has to wait. If the test ends early,
  // destroying the promise also ends the wait, so the worker is not blocked for good.
  Threader::RunFunc([released = release.get_future().share()] { released.wait(); });
  Run("Fetch('p')");
  Await([&] { return versions.handleResPackageStatu == HandleResRackageEnum::UnpackResPackage; }, 0);
  Run("Fetch('missing')");
  Step(10, 0);
  // The unpack still needs the file at the save path, so the new download may not begin before it
  // is over.
  EXPECT_THAT(server.requests("/packages/missing"), IsEmpty());
  release.set_value();
  // The replaced unpack still sends its SUCC message, but its callback is dropped: there is no "p
  // true" between the two entries.
  EXPECT_EQ(Outcome(), "SUCC|missing netError|");
}

TEST_F(ResourcePackage, WithSettingsThatMakeNoSenseFailsThroughItsCallback) {
  // The error callback stores the whole text here and not just its first word, so the check can
  // look for the setting that was refused.
  Run("vm:HandleResPackage('', '', nil, nil, nil, function(error) heard = error end, false, -1, -1, -1, true)");
  EXPECT_THAT(Outcome(), HasSubstr("buffer"));
}

}  // namespace
}  // namespace kelt::test
