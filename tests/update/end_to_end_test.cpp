// The real programs: kelt-tool builds, a server serves, and kelt starts, is killed and starts again.

#include <gmock/gmock.h>

#include <algorithm>
#include <regex>

#include "downloads.h"
#include "platform/base/text.h"
#include "platform/web/http_client.h"
#include "small_game.h"
#include "support/nginx.h"
#include "support/running_program.h"
#include "update/packages/zip_helper.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Arguments = std::vector<std::string>;

// The path on the server. The client uses the file name for what it keeps in its cache while
// downloading, with ".part0" and ".part1" added for the two halves.
constexpr char kSplitPackage[] = "/and/appSpliteUpk_Break.rar";

// Prints its own word, and those of the game's script and of three notes.
constexpr std::string_view kPreMain = R"(
  function PreMain()
    local words, waiting = {"WORD", (require "Word")}, 3
    for index, key in ipairs {"notes/a", "notes/b", "far/a"} do
      Resourcer.DownloadAssetBundleAsync(key, function(note)
        words[2 + index] = note and note.text or "none"
        waiting = waiting - 1
        if waiting == 0 then print(table.concat(words, " ")) Application.Quit(0) end
      end)
    end
  end)";

// Starts from an installed app whose five words are all "first". The data folder outlives a single
// run, so what one client leaves there is what the next one meets.
class RealPrograms : public testing::Test {
 protected:
  // The content has to be written before `Release`, which builds the app from it.
  RealPrograms() {
    WriteEverywhere("first");
    game.Release();
    game.ServeOn(server);
  }

  // Gives all five sources the same word, so that a mixed line of output points at the one that is
  // out of date. Clients see nothing of it until a `Publish` or `Release`.
  void WriteEverywhere(const std::string& word) {
    game.Write("Assets/LuaPre/PreMain.lua", text::ReplaceAll(kPreMain, "WORD", word));
    game.Write("Assets/Lua/Word.lua", "return '" + word + "'");
    for (const char* note : {"Notes/A", "Notes/B", "Far/A"}) game.WriteNote(note, word);
  }

  // Puts the common arguments before those of the caller. `address` is read at each call, so a
  // test can send the next client to another server.
  process::Command Client(Arguments more = {}) const {
    more.insert(more.begin(), {folder / "app", "--headless", "--size", "160x90", "--data", folder / "data",  //
                               "--set", "PlatformData.host=" + address, "--set", "PlatformData.webUrl=" + address});
    return {KELT_PROGRAMS "/kelt", more};
  }

  /// Runs the client to its end, and returns what the script printed.
  std::string Play(const Arguments& more = {}) {
    // Makes the requests seen afterwards those of this run alone. It clears `server`, not other
    // servers that a test may start.
    server.ClearRequests();
    RunningProgram client(Client(more));
    EXPECT_TRUE(WaitUntil([&] { return client.hasEnded(); })) << client.errors();
    clientLog = client.errors();
    return text::Trim(client.output());
  }

  // Needs an installation still at "first": five times "second" then means that all bundles were
  // replaced, the script that runs first among them.
  void ExpectAWholeUpdate() {
    WriteEverywhere("second");
    game.Publish("1.0.1");
    EXPECT_EQ(Play(), "second second second second second") << clientLog;
    EXPECT_THAT(StatesIn(clientLog), StartsWith(kWholeChain));
    EXPECT_THAT(clientLog, testing::Not(HasSubstr("[error]")));
  }

  TempDir folder;
  SmallGame game{folder};
  HttpServer server;
  // Has to stay below `server`, because members are initialized in the order of their declaration.
  std::string address = server.Url();
  std::string clientLog;
};

TEST_F(RealPrograms, UpdateFromTheSampleServerWhichServesRangesAndNothingOutsideItsTree) {
  const RunningProgram sample({KELT_PROGRAMS "/kelt-sample-server", {game.tree()}});
  // The server prints one line of JSON with its ports; the line break shows that the line is
  // complete.
  ASSERT_TRUE(WaitUntil([&] { return sample.output().ends_with('\n'); }));
  address = fmt::format("http://127.0.0.1:{}/", Json::Parse(sample.output())["http"].AsInt64());
  ExpectAWholeUpdate();
  EXPECT_THAT(sample.errors(), HasSubstr("activation"));

  // Returns the status and up to 100 bytes of the body as one text, such as "206 234".
  const auto get = [&](const std::string& path, std::string_view range = {}) {
    HttpRequest request;
    request.url = address + path;
    if (!range.empty()) request.headers.Set("Range", range);
    HttpResponse response = HttpClient().Send(request);
    Bytes body(100);
    body.resize(response.Read(body));
    return fmt::format("{} {}", response.status, AsText(body));
  };
  // `digits` lies inside the served tree, and `secret` one level above it.
  folder.Write("published/server/digits", "0123456789");
  folder.Write("published/secret", "secret");
  // Both ends of a range count, so 2-4 gives three digits. The file ends at byte 9: 7-10 is cut to
  // "789", and a range that starts at 10 has nothing to give and gets 416.
  EXPECT_EQ(get("digits", "bytes=2-4"), "206 234");
  EXPECT_EQ(get("digits", "bytes=7-10"), "206 789");
  EXPECT_THAT(get("digits", "bytes=10-"), StartsWith("416"));
  // The escapes spell "../", so the server has to decode the path before it judges where it leads.
  EXPECT_THAT(get("%2e%2e%2fsecret"), StartsWith("404"));
  EXPECT_THAT(get("server/getCertificate?sub_channel_id=1"), StartsWith(R"(200 {"info":)"));
  EXPECT_THAT(get("server/vuq?m=1"), StartsWith(R"(200 {"l":)"));
}

TEST_F(RealPrograms, UpdateFromNginxSetUpAsTheDocumentSays) {
  const std::string page = files::ReadText(KELT_SOURCES "/docs/protocols/update.md");
  // Takes the text between the first "```nginx" and the next "```" of the document, so the server
  // runs with the very lines that a reader would copy. The document has to keep that block, and as
  // the first of its kind.
  const Nginx nginx(game.tree(), text::Split(text::Split(page, "```nginx").at(1), "```").at(0));
  address = nginx.Url();
  ExpectAWholeUpdate();

  // The sample's login screen lists these, and waits for ever without them; its autopilot picks the second.
  HttpRequest request;
  request.url = nginx.Url("/server/server_list");
  HttpResponse response = HttpClient().Send(request);
  Bytes body(1000);
  // A single read into 1000 bytes has to hold the whole list, or the parsing below fails.
  body.resize(response.Read(body));
  const Json servers = Json::Parse(AsText(body));
  ASSERT_TRUE(servers.IsArray());
  EXPECT_EQ(servers.AsArray().size(), 2u);
  for (const Json& entry : servers.AsArray()) EXPECT_EQ(entry.At("host").ToText(), "127.0.0.1");
}

// The words stand for PreMain, the Word script, notes/a, notes/b and far/a, in this order. At the
// first start far/a alone is downloaded, since the others came with the app. After that a run asks
// for the one bundle whose content has changed, and the last run, with nothing new published, asks
// for none.
TEST_F(RealPrograms, OnlyTheChangedBundleIsDownloaded) {
  EXPECT_EQ(Play(), "first first first first first");
  EXPECT_THAT(BundlesAskedOf(server), ElementsAre("far/a"));

  game.Write("Assets/Lua/Word.lua", "return 'second'");
  game.Publish("1.0.1");
  EXPECT_EQ(Play(), "first second first first first");
  EXPECT_THAT(BundlesAskedOf(server), ElementsAre("lua/lua"));

  game.WriteNote("Far/A", "third");
  game.Publish("1.1.0");
  EXPECT_EQ(Play(), "first second first first third");
  EXPECT_THAT(BundlesAskedOf(server), ElementsAre("far/a"));
  EXPECT_EQ(Play(), "first second first first third");
  EXPECT_THAT(BundlesAskedOf(server), IsEmpty());
}

// A rise of the first number cannot be met by a download: the chain of states stops after the
// version data, and the second start has to come to the same point as the first.
TEST_F(RealPrograms, AHigherAppNumberAsksForANewAppAtEveryStartUntilItIsInstalled) {
  ExpectAWholeUpdate();
  WriteEverywhere("third");
  game.Publish("2.0.0");
  for (int start = 0; start < 2; ++start) {
    const RunningProgram client(Client());
    ASSERT_TRUE(WaitUntil([&] { return text::Contains(client.errors(), "msg:NeedUpdate"); })) << client.errors();
    EXPECT_EQ(StatesIn(client.errors()), "checkServerDeliver loadPreCfg loadVersionData none");
  }
  // The new app brings "third" while the data folder still holds bundles of "second" from the
  // update. These must not win over the app's own, and far/a alone is not part of it.
  game.Release("2.0.0");
  EXPECT_EQ(Play(), "third third third third third");
  EXPECT_THAT(BundlesAskedOf(server), ElementsAre("far/a"));
}

// Moments are counted in lines of the log, so that they spread over the update however busy the machine is.
TEST_F(RealPrograms, AKillAtAnyMomentLeavesACacheThatTheNextStartCanUse) {
  // A new seed at each run; the trace prints it, so that a failing sequence can be repeated by
  // setting it here.
  const uint64_t seed = Random().Next();
  SCOPED_TRACE(fmt::format("seed {}", seed));
  Random random(seed);
  const auto linesOf = [](const std::string& log) { return static_cast<int>(std::ranges::count(log, '\n')); };
  const Arguments settings = {"--set", "GameConfig.isLoadAppBreakUpk=true"};
  // The split package holds the bundles as they are now, with "first", so a new player who unpacks
  // it still has to update to what is published later.
  ZIPHelper::ZipCompress(game.tree() + "/and/assets/", folder / "split.zip", "*", 1);
  server.Serve(kSplitPackage, folder.Read("split.zip"));
  ASSERT_EQ(Play(settings), "first first first first first") << clientLog;
  // The length of an undisturbed run, from which the moments of the kills are drawn.
  const int lines = linesOf(clientLog);

  // The second round keeps the data folder, so its kills strike an installation that has already
  // been through the first.
  for (int round = 1; round <= 2; ++round) {
    // First as a new player, who meets the split package. Content may also return to what it once was.
    if (round == 1) files::RemoveAll(folder / "data");
    std::string word;
    for (int kill = 0; kill < 3; ++kill) {
      // The third start publishes nothing and so goes on with the update that the second left
      // unfinished. `word` stays that of the last publication, which is what the final run has to
      // print.
      if (kill < 2) {
        WriteEverywhere(word = std::array{"first", "second", "third"}[random.Range(0, 3)]);
        game.Write("Assets/Res/Shader/Shader.bundle/Word.txt", word);
        game.Publish(fmt::format("1.{}.{}", round, kill));
      }
      RunningProgram client(Client(settings));
      // Skips the first quarter of the log. A run that logs fewer lines than `moment` ends by
      // itself, and the wait accepts that too.
      const int moment = random.Range(lines / 4, lines);
      ASSERT_TRUE(WaitUntil([&] { return client.hasEnded() || linesOf(client.errors()) >= moment; }));
    }
    ASSERT_EQ(Play(settings), fmt::format("{0} {0} {0} {0} {0}", word)) << clientLog;
  }
}

// The server stops after a million bytes of a reply, so both halves stand at a known size when the
// client is killed.
TEST_F(RealPrograms, ATwoPartDownloadGoesOnAfterAKill) {
  constexpr int64_t kHeld = 1'000'000;
  std::string content;
  // Repeats a block of 65,537 bytes until 100 MiB are passed: 1600 blocks, or 104,859,200 bytes.
  // The odd length keeps the repeats out of step with buffers sized in powers of two, so that a
  // misplaced stretch shows.
  for (const std::string block = Noise(65'537); content.size() <= 100 * 1024 * 1024;) content += block;
  folder.Write("split/big", content);
  // Packed with level 0, so the archive stays as large as its content.
  ZIPHelper::ZipCompress(folder / "split/", folder / "split.zip", "*", 0);
  const std::string archive = folder.Read("split.zip");
  server.Route(kSplitPackage, Reply{.body = archive, .stallAfter = kHeld});

  const Arguments settings = {"--set", "GameConfig.isLoadAppBreakUpk=true"};
  const std::string cache = folder / "data/assets_36f1/";
  // Asks for the exact size, because the kill must not come before a half has received all that
  // the server gives.
  const auto holds = [&](const char* part) {
    const std::string path = cache + "appSpliteUpk_Break.rar." + part;
    return files::IsFile(path) && files::Size(path) == kHeld;
  };
  RunningProgram killed(Client(settings));
  ASSERT_TRUE(WaitUntil([&] { return holds("part0") && holds("part1"); })) << killed.errors();
  killed.Kill();

  server.Resume();
  EXPECT_EQ(Play(settings), "first first first first first");
  // Each half goes on behind its first million bytes: one up to the byte before the middle, the
  // other from a million past the middle. The client also fetches other files, hence a superset.
  EXPECT_THAT(RangesAskedOf(server),
              testing::IsSupersetOf({fmt::format("bytes={}-{}", kHeld, archive.size() / 2 - 1),
                                     fmt::format("bytes={}-{}", archive.size() / 2 + kHeld, archive.size())}));
  // The archive and its two parts are gone once it is unpacked.
  EXPECT_THAT(files::ListFiles(cache), ElementsAre("big"));
  // Compared as a plain truth value, so that a failure does not print a hundred megabytes.
  EXPECT_TRUE(folder.Read("data/assets_36f1/big") == content);
}

// Files of the data folder that a download writes before it gives them their names.
std::vector<std::string> TemporariesIn(const std::string& folder) {
  std::vector<std::string> found;
  for (const std::string& path : files::ListFiles(folder, files::Depth::Recursive)) {
    // Matches names such as ".12-3.tmp": a dot, two numbers joined by a hyphen, and the ending.
    // The paths returned are relative to `folder`.
    if (std::regex_match(paths::FileName(path), std::regex(R"(\.[0-9]+-[0-9]+\.tmp)"))) found.push_back(path);
  }
  return found;
}

// Three clients share one data folder. The first is killed in the middle of a download, the second
// stays in the middle of one, and the third has to finish its update beside it.
TEST_F(RealPrograms, ADownloadKilledMidwayLeavesNoTemporaryButALiveOnesIsKept) {
  WriteEverywhere("second");
  game.Publish("1.0.1");
  const std::string bundle = "/and/assets/notes/a.pakx";
  // Serves the same tree as `server`, but holds back notes/a after 10 bytes, which keeps a client
  // in the middle of that download.
  HttpServer stalling;
  stalling.ServeFolder(game.tree());
  stalling.Serve("/server/curTimeT", ModeAnswer());
  stalling.Route(bundle, Reply{.body = files::ReadText(game.tree() + bundle), .stallAfter = 10});
  address = stalling.Url();
  const std::string data = folder / "data";
  // Waits until the one temporary is that of the bundle and differs from `other`. Called with what
  // the killed run left, it therefore also proves that the old file is gone.
  const auto awaitTemporary = [&](const std::vector<std::string>& other, const RunningProgram& client) {
    std::vector<std::string> found;
    // The bundle's, and not one of the short-lived ones beside the client's state.
    const auto isTheBundles = [](const std::vector<std::string>& paths) {
      return paths.size() == 1 && paths[0].starts_with("assets_36f1/notes/");
    };
    EXPECT_TRUE(WaitUntil([&] { return isTheBundles(found = TemporariesIn(data)) && found != other; }))
        << client.errors();
    return found;
  };

  RunningProgram killed(Client());
  const std::vector<std::string> left = awaitTemporary({}, killed);
  killed.Kill();
  // The next start removes what the killed run left, and writes its own.
  RunningProgram alive(Client());
  const std::vector<std::string> held = awaitTemporary(left, alive);

  // The third client goes to the server that does not stall, while `alive` keeps its connection to
  // the other.
  address = server.Url();
  EXPECT_EQ(Play(), "second second second second second") << clientLog;
  EXPECT_EQ(TemporariesIn(data), held) << "a live run's temporary is kept";
  alive.Kill();
  // With its owner dead the file counts as left over, and the next start removes it.
  EXPECT_EQ(Play(), "second second second second second") << clientLog;
  EXPECT_THAT(TemporariesIn(data), IsEmpty());
}

// Each mode packs to the same path, unpacks into a folder of its own and lists what it wrote. The
// listing has one line, because the .meta file was excluded.
TEST(PackageCommands, CarryAFolderThereAndBack) {
  const TempDir folder;
  folder.Write("source/deep/kept.txt", "kept");
  folder.Write("source/left.meta", "");
  const auto tool = [](const Arguments& arguments) { return process::Run({KELT_PROGRAMS "/kelt-tool", arguments}); };
  for (const std::string mode : {"lz4", "LZMA", "zip"}) {
    EXPECT_EQ(tool({"pack", folder / "source", folder / "package", "--mode", mode, "--exclude", ".meta"}).status, 0);
    EXPECT_THAT(tool({"unpack", folder / "package", folder / mode, "--mode", mode}).output,
                testing::MatchesRegex("/?deep/kept.txt\n"));
    EXPECT_EQ(folder.Read(mode + "/deep/kept.txt"), "kept");
  }
  // The package left by the loop is the zip one, so reading it as lz4 has to fail with status 1.
  EXPECT_EQ(tool({"unpack", folder / "package", folder / "wrong", "--mode", "lz4"}).status, 1);
}

}  // namespace
}  // namespace kelt::test
