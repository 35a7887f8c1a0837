#include "assets/assets_fixture.h"
#include "assets/resource_layer/asset_bundle_manager.h"
#include "assets/resource_layer/bundle_mainfest.h"
#include "assets/resource_layer/resource_data_manager.h"
#include "assets/resource_layer/resource_hash.h"
#include "assets/resource_layer/resource_mainfest.h"
#include "assets/resource_layer/resource_manager.h"
#include "assets/resource_layer/resource_pool_manager.h"
#include "assets/resource_layer/resource_updater.h"
#include "platform/base/time.h"
#include "platform/reflect/registry.h"

namespace kelt::test {
namespace {

using namespace GameResource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ResourceHash, IsFnv1OverNormalisedUnits) {
  EXPECT_EQ(ResourceHash::FNVHashForPath(""), 0xcbf29ce484222325);
  EXPECT_EQ(ResourceHash::FNVHashForPath("FOOBAR"), 0x340d8765a4dda9c2u);
  EXPECT_EQ(ResourceHash::FNVHashForPath("Ж"), 0xaf63bd4c8601b7dfu ^ u'ж');
  EXPECT_EQ(ResourceHash::FNVHashForPath("GUI\\Bag"), ResourceHash::FNVHashForPath(u"gui/bag"));
  EXPECT_EQ(&ResourceHash::GetUniquePath("GUI\\Bag"), &ResourceHash::GetUniquePath("gui/bag"));
}

TEST(BundleMainfest, WritesItsThreeSections) {
  BundleManager::BundleMainfest manifest;
  manifest.AddBundleState({{.bundleID = "ab", .crc = 1, .compressCrc = 2}, {.bundleID = "ab", .crc = 9}});
  manifest.AddPathToBundle("é", "x");
  manifest.AddPathToBundle("é", "ab");
  manifest.AddBundleDepend("ab", "c");
  manifest.AddBundleDepend("ab", "c");
  const TempDir folder;
  ASSERT_TRUE(manifest.SaveBytes(folder / "manifest"));
  EXPECT_EQ(crypto::ToHex(AsBytes(folder.Read("manifest"))),
            "010000000200000061620100000002000000ffffffffffffffffffffffff0200000002000000"
            "0100000001000000c3a9020000006162"
            "01000000020000006162010000000100000063");
}

/// Makes each copy cost a frame's whole budget.
class Slow final : public Component {
  void OnCreate() override { Time::Advance(1); }
};

class ResourceLayerTest : public WorldTest {
 protected:
  ResourceLayerTest() {
    reflect::Registry::instance().Class<Slow, Component>("Slow");
    TestProject()
        .Write("Assets/Resources/Notes/Hello.txt", "hello")
        .Write("Assets/Resources/Tree.template", R"({"position": [1, 0, 0]})")
        .Write("Assets/Resources/Rock.template", "{}")
        .Write("Assets/Resources/Castle.template", R"({"components": [{"type": "Slow"}]})")
        .Install();
  }

  static std::string PathOf(int bundleId) { return fmt::format("Texts/{}", bundleId); }

  /// A bundle that holds one text, at `PathOf` its id.
  static void AddBundle(BundleState state) {
    const std::string root = state.exported ? Application::persistentDataPath() : Application::streamingAssetsPath();
    files::WriteWhole(fmt::format("{}/res/{}.assetbundle", root, state.bundleId),
                      TextBundle("text", std::to_string(state.bundleId)));
    ResourceMainfest::AddBundle(state);
    ResourceMainfest::AddAsset(PathOf(state.bundleId), "text", state.bundleId);
  }
  static void AddBundleWithDependencies() {
    AddBundle({3});
    AddBundle({.bundleId = 4, .exported = true});
    AddBundle({5});
    ResourceMainfest::AddDepend(5, 3);
    ResourceMainfest::AddDepend(5, 4);
  }
  static void Touch(int bundleId) {
    ResourceManager::LoadAssetBundle(PathOf(bundleId));
    ResourceManager::UnloadAssetBundle(PathOf(bundleId));
  }

  /// In the order of opening.
  static std::vector<int> OpenBundles() {
    std::vector<int> ids;
    for (const Ref<Bundle>& bundle : Objects::All<Bundle>()) ids.push_back(std::stoi(bundle->name()));
    return ids;
  }
  /// -1 for an asset that is not cached.
  static int Count(std::string_view path) {
    const ResourceData* data = ResourceDataManager::Instance().Find(ResourceManager::PathToHash(path));
    return data ? static_cast<int>(data->refCount()) : -1;
  }
  static int Idle() { return ResourcePoolManager::Instance().deSpawnCount(); }
};

TEST_F(ResourceLayerTest, DependenciesOpenFirstAndStayUntilASweep) {
  AddBundleWithDependencies();
  ASSERT_TRUE(ResourceManager::LoadAssetBundle("texts\\5"));
  const Ref<TextAsset> text = ResourceManager::Load<TextAsset>("Texts/5");
  EXPECT_EQ(TextOf(text), "5");
  EXPECT_THAT(OpenBundles(), ElementsAre(4, 3, 5));
  Step(1, 11);
  EXPECT_THAT(OpenBundles(), ElementsAre(4, 3, 5));

  ResourceManager::UnloadAssetBundle("Texts/5");
  ResourceManager::UnloadUnusedAssets();
  Step(1, 9.9);
  EXPECT_THAT(OpenBundles(), ElementsAre(4, 3, 5));
  Step(3, 0.2);
  EXPECT_THAT(OpenBundles(), ElementsAre(4, 3));
  EXPECT_EQ(TextOf(text), "5");

  ResourceManager::Unload(text);
  ResourceManager::UnloadUnusedAssets();
  EXPECT_THAT(OpenBundles(), IsEmpty());
  EXPECT_EQ(Count("Texts/5"), -1);
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(ResourceLayerTest, TheUnloadQueueHoldsTwentyAndClosesOneAFrame) {
  for (int id = 1; id <= 22; ++id) AddBundle({id});
  for (int id = 1; id <= 20; ++id) Touch(id);
  ResourceManager::LoadAssetBundle(PathOf(1));
  Touch(21);
  EXPECT_EQ(OpenBundles().size(), 21u);
  Touch(22);
  EXPECT_THAT(OpenBundles(), ::testing::Not(::testing::Contains(2)));
  Step(19, 11);
  EXPECT_THAT(OpenBundles(), ElementsAre(1, 22));
}

TEST_F(ResourceLayerTest, ResidentBundlesCloseOnlyForAReload) {
  AddBundle({.bundleId = 1, .preload = true});
  AddBundle({.bundleId = 2, .canunload = true});
  Touch(2);
  Step(2, 11);
  ResourceManager::ClearAssets();
  EXPECT_THAT(OpenBundles(), ElementsAre(1, 2));

  ResourceManager::UnloadAssetBundle(PathOf(2));
  EXPECT_TRUE(log.Contains("released more often than it was taken"));
  EXPECT_TRUE(AssetBundleManager::Instance().Find(2)->IsRefZero());
  ResourceManager::ReloadAssetBundle();
  EXPECT_THAT(OpenBundles(), ElementsAre(1));
}

TEST_F(ResourceLayerTest, HandlesShareARequestAndHandOverOnce) {
  AddBundleWithDependencies();
  for (const auto& [path, content] : {std::pair{"Texts/5", "5"}, {"Notes/Hello", "hello"}}) {
    const auto taken = ResourceManager::LoadAsync<TextAsset>(path);
    const auto dropped = ResourceManager::LoadAsync<TextAsset>(path);
    const auto interrupted = ResourceManager::LoadAsync<TextAsset>(path);
    interrupted->Clear();
    EXPECT_FALSE(taken->isDone);
    ASSERT_TRUE(StepUntil([&] { return taken->isDone; }));
    EXPECT_FALSE(interrupted->isDone);
    EXPECT_EQ(Count(path), 2);

    EXPECT_EQ(TextOf(taken->asset()), content);
    EXPECT_FALSE(taken->asset());
    taken->Clear();
    dropped->Clear();
    EXPECT_EQ(Count(path), 1);
    EXPECT_TRUE(ResourceManager::LoadAsync<TextAsset>(path)->isDone);
  }
  EXPECT_TRUE(AssetBundleManager::Instance().Find(5)->IsRefZero());
}

TEST_F(ResourceLayerTest, WhatCannotBeLoadedIsAnsweredEmptyAndHoldsNothing) {
  AddBundleWithDependencies();
  files::Remove(Application::streamingAssetsPath() + "/res/5.assetbundle");
  const auto lostBundle = ResourceManager::LoadAsync<TextAsset>("Texts/5");
  const auto unknownHash = ResourceManager::LoadAsync<TextAsset>(uint64_t{42});
  const auto spawn = ResourceManager::SpawnAsync("Missing");
  Step();
  EXPECT_TRUE(lostBundle->isDone);
  EXPECT_FALSE(unknownHash->isDone) << "one request starts in each frame";
  ASSERT_TRUE(StepUntil([&] { return unknownHash->isDone && spawn->isDone; }));
  EXPECT_FALSE(lostBundle->asset());
  EXPECT_FALSE(spawn->success);
  EXPECT_FALSE(ResourceManager::Spawn("Notes/Hello"));
  ResourceManager::UnloadUnusedAssets();
  EXPECT_THAT(OpenBundles(), IsEmpty());
}

TEST_F(ResourceLayerTest, ARequestWhoseStartThrowsStillCompletes) {
  struct Throwing : RequestBase<int> {
    using RequestBase::RequestBase;
    bool TryLoad() override { Fail("cannot start"); }
  };
  RequestLoader<Throwing, int> loader;
  ResourceUpdater::Instance()->RegisterUpdater(nullptr, [] { Fail("another manager's trouble"); });
  ResourceUpdater::Instance()->RegisterUpdater(&loader, [&] { loader.Update(); });
  EXPECT_TRUE(loader.PushRequst(std::make_unique<Throwing>(1)));
  EXPECT_FALSE(loader.PushRequst(std::make_unique<Throwing>(1)));
  Step();
  EXPECT_EQ(loader.TryGetRequest(1), nullptr);
}

TEST_F(ResourceLayerTest, CopiesAreHiddenReusedOldestFirstAndCleared) {
  const Ref<SceneObject> first = ResourceManager::Spawn("Tree"), second = ResourceManager::Spawn("Tree");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "Tree");
  ResourceManager::Despawn(first, DespawnType::Inactive);
  ResourceManager::Despawn(second, DespawnType::Invisible);
  EXPECT_FALSE(first->activeInHierarchy());
  EXPECT_TRUE(second->activeInHierarchy());
  EXPECT_EQ(second->transform().position(), Vector3(-6665, -88888, -6666));

  EXPECT_EQ(ResourceManager::Spawn("Tree"), first);
  EXPECT_FALSE(first->transform().parent());
  ResourceManager::UnloadUnusedAssets();
  EXPECT_EQ(Idle(), 1);

  ResourceManager::ClearAssets();
  EXPECT_EQ(Count("Tree"), -1);
  ResourceManager::Spawn("Tree");
  ResourceManager::Despawn(first, DespawnType::Inactive);
  Step();
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(Idle(), 0);
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(ResourceLayerTest, TooManyIdleCopiesEmptyTheLeastRecentPoolThatStillExists) {
  ResourceManager::Despawn(ResourceManager::Spawn("Castle"), DespawnType::Inactive);
  ResourceManager::Despawn(ResourceManager::Spawn("Castle"), DespawnType::Destroy);
  ResourceManager::UnloadUnusedAssets();

  std::vector<Ref<SceneObject>> copies = {ResourceManager::Spawn("Rock"), ResourceManager::Spawn("Rock")};
  while (copies.size() < 1026) copies.push_back(ResourceManager::Spawn("Tree"));
  for (const Ref<SceneObject>& copy : copies) ResourceManager::Despawn(copy, DespawnType::Inactive);
  Step();
  EXPECT_EQ(Idle(), 1024);
  EXPECT_FALSE(copies[1]);
  EXPECT_TRUE(copies[2]);
}

TEST_F(ResourceLayerTest, SpawningSpreadsOverFramesAndCountsWhatComesBackMeanwhile) {
  const Ref<SceneObject> existing = ResourceManager::Spawn("Castle");
  const auto early = ResourceManager::SpawnAsync("Castle");
  const auto middle = ResourceManager::SpawnAsync("Castle");
  const auto late = ResourceManager::SpawnAsync("Castle");
  ASSERT_TRUE(StepUntil([&] { return early->isDone; }));
  EXPECT_FALSE(middle->isDone);
  early->Clear();
  Step(3);
  ASSERT_TRUE(middle->success && late->success);
  EXPECT_EQ(Count("Castle"), 1);

  for (const auto& copy : {existing, middle->quorl(), late->quorl()}) {
    ResourceManager::Despawn(copy, DespawnType::Inactive);
  }
  EXPECT_EQ(Idle(), 3);
  ResourceManager::UnloadUnusedAssets();
  EXPECT_EQ(Count("Castle"), -1);
  EXPECT_THAT(log.errors(), IsEmpty());
}

}  // namespace
}  // namespace kelt::test
