/*
 * Checks Resourcer from both ends: what its getters return and leave cached, and how its download
 * queue hands out slots. The getter tests put bundles in the package, make calls from C++ or Lua,
 * and step the fixture until deferred answers arrive. The queue tests use a server that holds its
 * replies back, so requests stay in flight while slots are counted, and `server.Resume()` lets
 * them finish. Queue limits and counters are static members of Resourcer, so a test's steps depend
 * on the order of its earlier requests.
 */
#include "assets/assets_fixture.h"
#include "platform/gfx/shading/shader.h"
#include "platform/gfx/textures/image.h"
#include "support/sounds.h"
#include "update/assets_behaviour.h"

namespace kelt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ResourcerTest = AssetsTest;

// Turns a missing chunk into "none", so that it can't be confused with a chunk whose text is
// empty.
std::string Chunk(const std::string& name) {
  const std::optional<Bytes> bytes = Resourcer::GetLua("lua/lua", name);
  return bytes ? std::string(AsText(*bytes)) : "none";
}

TEST_F(ResourcerTest, TextGettersKeepNoReference) {
  PackageText("terrains/map1", "grid");
  EXPECT_EQ(Resourcer::GetText("Terrains", "Map1"), "grid");
  EXPECT_EQ(Resourcer::GetBytes("Terrains", "Map1"), ToBytes("grid"));
  EXPECT_EQ(Resourcer::GetText("Terrains", "Missing"), std::nullopt);

  std::vector<std::optional<Bytes>> results;
  // The missing name goes first and one name is asked twice: each request must get its own answer,
  // in the order of asking.
  for (const char* name : {"Missing", "Map1", "Map1"}) {
    Resourcer::GetBytesAsync("Terrains", name, [&](std::optional<Bytes> bytes) { results.push_back(bytes); });
  }
  Step(2);
  EXPECT_THAT(results, ElementsAre(std::nullopt, ToBytes("grid"), ToBytes("grid")));
  EXPECT_EQ(assets.GetCacheInfo(), "");
}

TEST_F(ResourcerTest, TypedGettersKeepTheirAssetAndMostFreeItsBundle) {
  const std::string png(AsText(Image::Filled(2, 2, {}).EncodePng()));
  const std::string wav(AsText(WavFile(Tone(440, 0.1f, 8000), 8000)));
  const std::string clip = R"({"tracks": []})";
  const std::string controller = R"({"states": [{"name": "run"}]})";
  // Each call must leave its asset in the Lua global `got`, by its return value or through `take`.
  // The source without its extension is the bundle's key, so "t/a.png" is packaged as "t/a" and
  // its asset is named "a".
  const struct {
    std::string source, content, call;
    bool keepsBundle;
  } cases[] = {
      {"t/a.png", png, "got = Resourcer.GetTexture('T', 'A')", true},
      {"t/b.png", png, "got = Resourcer.GetTexture('T', 'B', nil, true)", false},
      {"t/c.png", png, "Resourcer.GetTexture('T', 'C', take, true)", true},
      {"t/d.png", png, "Resourcer.GetTextureAsync('T', 'D', take)", false},
      {"animations/wolf/animation/a.anim", clip, "got = Resourcer.GetAnim('Wolf', 'A', 'unused')", false},
      {"animations/wolf/animation/b.anim", clip, "Resourcer.GetAnimAsync('Wolf', 'B', nil, take)", true},
      {"c/a.controller", controller, "got = Resourcer.GetController('C/A')", false},
      {"c/b.controller", controller, "Resourcer.GetController('C/B', take)", false},
      {"s/a.wav", wav, "got = Resourcer.GetAudioClip('S/A')", false},
      {"s/b.wav", wav, "Resourcer.GetAudioClip('S/B', take)", false},
      {"m/a.material", R"({"shader": "Kelt/Lit"})", "got = Resourcer.GetMaterial('M/A')", false},
      {"r/a.template", "{}", "got = Resourcer.GetMirv('R', 'A')", true},
      {"r/b.template", "{}", "Resourcer.GetMirvAsync('R', 'B', take, LoadPriority.Scene)", true},
      {"r/c.template", "{}", "assert(Resourcer.GetMirvAsync('R', 'C', take, 70, true, LoadPriority.Steal) == 70)",
       true},
      {"r/d.template", "{}", "Resourcer.GetMirvGoAsync('R', 'D', take)", true},
  };
  for (const auto& [source, content, call, keepsBundle] : cases) {
    SCOPED_TRACE(call);
    const std::string key = paths::WithoutExtension(source);
    PutInPackage(key, BundleOf(source, content));
    // Clearing `got` first keeps the previous case's asset from passing this case's name check.
    Run("got = nil; function take(asset) got = asset end; " + call);
    Step(2);
    // The collection comes before the checks, while `got` still refers to the asset. The count
    // must be one even where the bundle itself has left the cache.
    assets.GC(true);
    Run("assert(got.name == '" + paths::FileName(key) + "')");
    EXPECT_EQ(Count(key), 1);
    EXPECT_EQ(static_cast<bool>(assets.GetAssetBundleFromCache(key)), keepsBundle);
  }
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(ResourcerTest, EachChunkIsHandedOutOnceByItsFileName) {
  PutInPackage("lua/lua", TestProject().Write("Assets/Lua/Common/Global.lua", "x = 1").BuildBundle("lua/lua"));
  EXPECT_EQ(Resourcer::GetLua("luapre/luapre", "Global"), std::nullopt);
  // Neither folder nor case nor extension takes part in the lookup: "Other/GLOBAL.lua" finds
  // Common/Global.lua. The next call differs in folder yet gets nothing, as the chunk is already
  // handed out.
  EXPECT_EQ(Chunk("Other/GLOBAL.lua"), "x = 1");
  EXPECT_EQ(Chunk("Common/Global.lua"), "none");
  Resourcer::ClearLuaBytes();
  AssetMgr::useLocalAsset = true;
  // A call under `useLocalAsset` gets nothing and doesn't use the chunk up, since the same name
  // succeeds once the flag is off again.
  EXPECT_EQ(Chunk("global"), "none");
  AssetMgr::useLocalAsset = false;
  EXPECT_EQ(Chunk("global"), "x = 1");

  Resourcer::ClearLuaBytes();
  assets.UnLoadAssetBundle("lua/lua");
  // With the bundle unloaded the lookup fails, and a failed lookup must leave the reference count
  // as it was.
  const int references = Count("lua/lua");
  EXPECT_EQ(Chunk("global"), "none");
  EXPECT_EQ(Count("lua/lua"), references);
}

// Util.lua and util.lua lie in different folders but share one name once folder and case are
// dropped. The second call must throw and log again, so a failure is not remembered as an empty
// result.
TEST_F(ResourcerTest, TwoChunksOfOneNameFailTheBundle) {
  PutInPackage(
      "lua/lua",
      TestProject().Write("Assets/Lua/A/Util.lua", "a").Write("Assets/Lua/B/util.lua", "b").BuildBundle("lua/lua"));
  EXPECT_THROW(Chunk("util"), Error);
  EXPECT_THROW(Chunk("util"), Error);
  EXPECT_EQ(log.Count("Resourcer.GetLua() 不能有相同的lua文件名:util"), 2);
}

TEST_F(ResourcerTest, ShadersComeByTheirOwnNameOrTheirFilesAfterTheWarmUp) {
  constexpr std::string_view kSource = "@shader Game/Water\n@vertex\nvoid main() {}\n@fragment\nvoid main() {}\n";
  PutInPackage(
      "shader/shader",
      TestProject().Write("Assets/Res/Shader/Shader.bundle/Fx-Sea.shader", kSource).BuildBundle("shader/shader"));
  const auto isWarm = [] {
    return AssetsBehaviour::instance().loadShaderStatus == LoadShaderStatus::loadShader_Async_done;
  };

  Resourcer::WarmupShader();
  EXPECT_FALSE(Resourcer::GetShader("Game/Water"));
  ASSERT_TRUE(StepUntil(isWarm));
  const Ref<Shader> water = Resourcer::GetShader("Game/Water");
  ASSERT_TRUE(water);
  // The file name works as a second key, with its dash read as a slash: Fx-Sea.shader answers to
  // "Fx/Sea" and gives the same object as the name declared in the source.
  EXPECT_EQ(Resourcer::GetShader("Fx/Sea"), water);
  EXPECT_FALSE(Resourcer::GetShader("Game/Lava"));

  Resourcer::RefershShader();
  // The refresh invalidates handles already given out, and lookups find nothing until the new
  // warm-up is done. The bundle's count must still end at one rather than grow with each warm-up.
  EXPECT_FALSE(water);
  EXPECT_FALSE(Resourcer::GetShader("Game/Water"));
  ASSERT_TRUE(StepUntil(isWarm));
  EXPECT_TRUE(Resourcer::GetShader("Game/Water"));
  EXPECT_EQ(Count("shader/shader"), 1);
}

TEST_F(ResourcerTest, TextRequestsShareAnAddressAndMayRetryFromTheirCallback) {
  server.Serve("/news", "hello");
  std::vector<std::string> texts;
  const auto record = [&](const std::string& text, bool success) { texts.push_back(success ? text : "failed" + text); };
  Resourcer::GetTextAsyncByPath(server.Url("/news"), record);
  Resourcer::GetTextAsyncByPath(server.Url("/late"), [&](const std::string& text, bool success) {
    record(text, success);
    // The address starts to answer only after its first failure, so "now" can come only from the
    // request made inside the callback.
    server.Serve("/late", "now");
    Resourcer::GetTextAsyncByPath(server.Url("/late"), record);
  });
  Resourcer::GetTextAsyncByPath(server.Url("/news"), record);
  ASSERT_TRUE(StepUntil([&] { return texts.size() == 4; }));
  // The second "/news" callback is answered along with the first, ahead of "/late", although it
  // was added last. One request reaches the server for both.
  EXPECT_THAT(texts, ElementsAre("hello", "hello", "failed", "now"));
  EXPECT_EQ(server.requests("/news").size(), 1u);
}

/// Every bundle is on the server alone, which says nothing until it is told to.
class LoadQueueTest : public AssetsTest {
 protected:
  using enum LoadPriority;

  // One stalled body serves all the keys, which differ only in the number before "/item".
  LoadQueueTest() {
    Reply stalling;
    stalling.body = AsText(TextBundle("item", "item"));
    stalling.stallBeforeHead = true;
    server.Route("/and/assets/*", stalling);
  }

  static std::string Key(int number) { return fmt::format("{}/item", number); }
  // Numbers are never reused within a test, so `Key(0)` is its first queued request. The returned
  // uid is what `RemoveAsync` takes.
  int Queue(LoadPriority priority) {
    return Resourcer::DownloadAssetBundleAsync(Key(queued_++), answers.callback(), kNoUid, priority);
  }
  void Queue(LoadPriority priority, int count) {
    for (int i = 0; i < count; ++i) Queue(priority);
  }
  // Counts bundles that have begun to load. `Resourcer::loadCount` can be higher, since a request
  // may hold a slot before its load starts.
  int Started() const {
    int count = 0;
    for (int i = 0; i < queued_; ++i) count += assets.CheckLoading(Key(i));
    return count;
  }
  static int Loading(LoadPriority priority) { return LoadPriorityInfo::GetLoadPriorityInfo(priority).LoadingCount; }
  // The expected lists in the tests follow this order of priorities.
  static std::vector<int> FreeSlots() {
    std::vector<int> slots;
    for (const auto priority : {AsyncHigh, AsyncLow, Scene, PreDownload, Steal}) {
      slots.push_back(Resourcer::CalcAllocateCanLoadCount(priority));
    }
    return slots;
  }

 private:
  int queued_ = 0;
};

TEST_F(LoadQueueTest, AdmitsTenStartsFiveAStepAndLetsLocalBundlesPass) {
  Queue(AsyncHigh, 12);
  Step();
  EXPECT_EQ(Resourcer::loadCount, 10);
  // Of twelve requests ten get slots and five of those start in the first step. The last two wait
  // for a slot.
  EXPECT_EQ(Started(), 5);
  Step(3);
  EXPECT_EQ(Started(), 10);

  PackageText("gui/local", "local");
  // All ten slots are taken and Steal has the smallest share, yet this request is answered because
  // its bundle is in the package.
  Resourcer::DownloadAssetBundleAsync("GUI/Local", answers.callback(), kNoUid, Steal);
  Step(2);
  EXPECT_THAT(answers, ElementsAre("local ok"));

  server.Resume();
  ASSERT_TRUE(StepUntil([&] { return answers.size() == 13; }, 0));
  EXPECT_EQ(Resourcer::loadCount, 0);
}

TEST_F(LoadQueueTest, LowPrioritiesGetAShareOfWhatIsFree) {
  EXPECT_THAT(FreeSlots(), ElementsAre(10, 10, 10, 3, 1));
  Queue(Steal);
  Queue(AsyncLow);
  Step();
  EXPECT_EQ(Loading(Steal), 0);
  // AsyncLow took one of ten slots. The nine left give PreDownload 9 / 3 = 3 and Steal 9 / 10 = 0,
  // rounded down, so the Steal request keeps waiting although it was queued first.
  EXPECT_THAT(FreeSlots(), ElementsAre(9, 9, 9, 3, 0));
  Queue(Scene, 6);
  Step();
  EXPECT_THAT(FreeSlots(), ElementsAre(3, 3, 3, 1, 0));
  EXPECT_THROW(Queue(static_cast<LoadPriority>(5)), Error);
}

TEST_F(LoadQueueTest, AStarvedRequestClimbsOnePriorityAtATime) {
  // With no slots allowed the request can only wait and climb. Restoring ten and stepping by zero
  // seconds admits it at the priority it has reached, which shows as the one nonzero loading
  // count.
  const auto priorityAfter = [&](std::initializer_list<double> waits) {
    Resourcer::loadingMax = 0;
    const int uid = Queue(Steal);
    for (const double seconds : waits) Step(1, seconds);
    Resourcer::loadingMax = 10;
    Step(1, 0);
    int index = 0;
    while (Loading(static_cast<LoadPriority>(index)) == 0) ++index;
    Resourcer::RemoveAsync(uid);
    Resourcer::Clear();
    return static_cast<LoadPriority>(index);
  };
  Step();
  EXPECT_EQ(priorityAfter({29.9}), Steal);
  // The limits are 30, 10, 5 and 3 seconds, one for each climb. A wait of 100 seconds still climbs
  // once and its surplus is not carried over, so 9.9 more seconds fall short of the next limit.
  EXPECT_EQ(priorityAfter({100, 9.9}), PreDownload);
  EXPECT_EQ(priorityAfter({30.1, 10.1, 4.9}), Scene);
  EXPECT_EQ(priorityAfter({30.1, 10.1, 5.1, 2.9}), AsyncLow);
  EXPECT_EQ(priorityAfter({30.1, 10.1, 5.1, 3.1, 100}), AsyncHigh);
}

TEST_F(LoadQueueTest, ALateRequestLosesItsSlotAndIsStillAnswered) {
  Resourcer::loadingMax = 1;
  Queue(AsyncHigh, 2);
  Step();
  Step(1, 9.9);
  EXPECT_FALSE(log.Contains("time out"));
  // The wait passes ten seconds here, so the first request gives up the only slot and the second
  // starts. The first download goes on, which is why two count as started.
  Step(2, 0.2);
  EXPECT_EQ(log.Count("[Resourcer] 0/item GetAsset time out: 10."), 1);
  EXPECT_EQ(Started(), 2);

  server.Resume();
  ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }, 0));
  // The late answer must not release its slot a second time, which would take the count below
  // zero.
  EXPECT_EQ(Resourcer::loadCount, 0);
  EXPECT_FALSE(log.Contains("less than 0"));
}

TEST_F(LoadQueueTest, CancellingAndClearingGiveTheSlotsBack) {
  const int started = Queue(AsyncLow);
  Queue(AsyncLow, 8);
  const int admitted = Queue(AsyncLow);
  const int waiting = Queue(AsyncLow);
  // Ten requests now hold slots: `started` is loading, `admitted` has a slot but hasn't begun, and
  // `waiting` has none.
  Step();
  Resourcer::RemoveAsync(waiting);
  Resourcer::RemoveAsync(started);
  // Cancelling a request that is already loading keeps its slot taken; only the one that hadn't
  // begun gives its slot back at once.
  EXPECT_EQ(Resourcer::loadCount, 10);
  Resourcer::RemoveAsync(admitted);
  EXPECT_EQ(Resourcer::loadCount, 9);

  assets.Clear();
  Step(3);
  EXPECT_THAT(FreeSlots(), ElementsAre(10, 10, 10, 3, 1));
  EXPECT_THAT(answers, IsEmpty());
}

TEST_F(LoadQueueTest, AnAnswerThatComesAtOnceMayCancelTheNextRequest) {
  int next = kNoUid;
  assets.AddToTotExistFiles("refused");
  // The callback runs during `Step`, while the other two requests are still queued. It captures
  // `next` by reference because that uid is assigned only afterwards.
  Resourcer::DownloadAssetBundleAsync("refused", [&](Ref<Object>, bool) {
    Resourcer::RemoveAsync(next);
    Fail("a script error");
  });
  next = Queue(AsyncLow);
  Queue(AsyncLow);
  Step();
  EXPECT_FALSE(assets.CheckLoading(Key(0)));
  // Neither the cancellation nor the error raised in the callback may stop the last request from
  // starting.
  EXPECT_TRUE(assets.CheckLoading(Key(1)));
  EXPECT_EQ(Resourcer::loadCount, 1);
}

}  // namespace
}  // namespace kelt::test
