#include "assets/assets_fixture.h"
#include "platform/gfx/renderers/mesh_renderer.h"

namespace kelt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InstancePoolsTest : public AssetsTest {
 protected:
  InstancePoolsTest() {
    for (const char* path : {"Roles/Wolf_PC", "Roles/Wolf", "GUI/Bag", "Effect/Spark"}) PackageTemplate(path);
  }
  static Ref<SceneObject> Wolf() { return Resourcer::Get("Roles", "Wolf"); }
};

TEST_F(InstancePoolsTest, AnInstanceIsPlacedPooledAndReused) {
  const Ref<Transform> parent = &SceneObject::Create("Parent")->transform();
  parent->SetPosition({5, 0, 0});
  const Ref<SceneObject> wolf = Resourcer::Get("Roles", "Wolf_PC", parent, {1, 0, 0}, {}, {2, 2, 2});
  ASSERT_TRUE(wolf);
  EXPECT_EQ(wolf->name(), "Wolf");
  EXPECT_EQ(wolf->transform().position(), Vector3(6, 0, 0));

  Resourcer::Recycle(wolf);
  Resourcer::Recycle(wolf);
  EXPECT_EQ(log.Count("AddToPool Exists go="), 1);
  EXPECT_FALSE(wolf->activeInHierarchy());
  EXPECT_TRUE(wolf->keptAcrossScenes());

  Ref<SceneObject> reused;
  EXPECT_EQ(Resourcer::GetAsync("roles", "wolf_pc", [&](Ref<SceneObject> instance) { reused = instance; }), kNoUid);
  EXPECT_EQ(reused, wolf);
  EXPECT_TRUE(wolf->activeInHierarchy());
  EXPECT_EQ(wolf->transform().position(), Vector3());
  EXPECT_EQ(wolf->transform().localScale(), Vector3::One());
  EXPECT_EQ(Count("roles/wolf_pc"), 1);

  const Ref<SceneObject> copy = Resourcer::Clone(wolf, parent);
  Resourcer::Recycle(copy);
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(Count("roles/wolf_pc"), 1);
}

TEST_F(InstancePoolsTest, InstancesComeTenEverySecondStepUrgentOnesFirst) {
  std::vector<int> order;
  for (int i = 0; i < 25; ++i) {
    Resourcer::GetAsync(
        "Roles", "Wolf", nullptr, [&order, i](Ref<SceneObject>) { order.push_back(i); }, i == 20);
  }
  ASSERT_TRUE(StepUntil([&] { return !order.empty(); }));
  EXPECT_THAT(order, ElementsAre(20, 0, 1, 2, 3, 4, 5, 6, 7, 8));
  Step();
  EXPECT_EQ(order.size(), 10u);
  Step();
  EXPECT_EQ(order.size(), 20u);

  Resourcer::ClearQueueInstance();
  Step(4);
  EXPECT_EQ(order.size(), 20u);
  EXPECT_EQ(Count("roles/wolf"), 20);
}

TEST_F(InstancePoolsTest, WhatIsNoTemplateAnswersNothingAndKeepsNoReference) {
  PackageText("roles/note", "text");
  PutInPackage("roles/empty", TextBundle("other", "no main asset"));
  int empty = 0;
  for (const char* name : {"Note", "Empty", "Missing"}) {
    Resourcer::GetAsync("Roles", name, [&](Ref<SceneObject> instance) { empty += !instance; });
  }
  ASSERT_TRUE(StepUntil([&] { return empty == 3; }));
  EXPECT_TRUE(log.Contains("[Resourcer] Instantiate: go is null, Roles/Note cannot be instantiate, check!!!"));
  EXPECT_FALSE(Resourcer::Get("Roles", "Note"));
  EXPECT_EQ(assets.GetCacheInfo(), "");
}

TEST_F(InstancePoolsTest, ARefusedLoadGivesBackNobodyElsesReference) {
  // Not pending, so that its refusal outlasts the download.
  server.Serve(ServedPath("roles/bear"), std::string(AsText(BundleOf("Roles/Bear.template", "{}"))));
  Ref<SceneObject> bear;
  Resourcer::GetAsync("Roles", "Bear", [&](Ref<SceneObject> instance) { bear = instance; });
  Step();
  EXPECT_FALSE(Resourcer::Get("Roles", "Bear")) << "it has not arrived yet";
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(bear); }));

  EXPECT_FALSE(Resourcer::Get("Roles", "Bear"));
  EXPECT_FALSE(Resourcer::GetText("Roles", "Bear"));
  EXPECT_FALSE(Resourcer::GetBytes("Roles", "Bear"));
  EXPECT_EQ(Count("roles/bear"), 1);
}

TEST_F(InstancePoolsTest, PoolsExpireByKindUnlessTheyAreUsed) {
  Resourcer::checkCacheFrame = 1;
  const Ref<SceneObject> bag = Resourcer::Get("GUI", "Bag");
  const Ref<SceneObject> spark = Resourcer::Get("Effect", "Spark");
  const Ref<SceneObject> wolf = Wolf();
  for (const auto& instance : {bag, spark, wolf}) Resourcer::Recycle(instance);

  Step(1, 29);
  EXPECT_TRUE(bag);
  Step(1, 2);
  EXPECT_FALSE(bag);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(spark);
    Resourcer::Recycle(Wolf());
    Step(1, 50);
  }
  EXPECT_FALSE(spark);
  EXPECT_TRUE(wolf);
  Step(1, 11);
  EXPECT_FALSE(wolf);
  EXPECT_EQ(assets.GetCacheInfo(), "");
}

TEST_F(InstancePoolsTest, TheOldestPoolMakesRoom) {
  Resourcer::maxNum = 2;
  Resourcer::Recycle(Wolf());
  Resourcer::Recycle(Resourcer::Get("GUI", "Bag"));
  Resourcer::Recycle(Resourcer::Get("Effect", "Spark"));
  EXPECT_EQ(Count("roles/wolf"), 0);
  EXPECT_EQ(Count("gui/bag"), 1);
}

TEST_F(InstancePoolsTest, AnInstanceThatEndsInItsPoolGivesBackOneReference) {
  const Ref<SceneObject> kept = Wolf(), destroyed = Wolf(), released = Wolf();
  Resourcer::Recycle(destroyed);
  Resourcer::Recycle(released);
  Destroy(destroyed);
  Resourcer::Recycle(released, false);
  Step();
  EXPECT_FALSE(Resourcer::GetForPool("Roles/Wolf"));
  EXPECT_EQ(Count("roles/wolf"), 1);
}

TEST_F(InstancePoolsTest, ADelayedRecycleHappensOnceAndSparesTheNextOwner) {
  const Ref<SceneObject> wolf = Wolf();
  Resourcer::RecycleDelay(wolf, 2);
  Resourcer::RecycleDelay(wolf, 0.1f, false);
  StepSeconds(1.9);
  EXPECT_TRUE(wolf->activeInHierarchy());
  StepSeconds(0.2);
  EXPECT_FALSE(wolf->activeInHierarchy());

  ASSERT_EQ(Wolf(), wolf);
  Resourcer::RecycleDelay(wolf, 1);
  Resourcer::Recycle(wolf);
  ASSERT_EQ(Wolf(), wolf);
  StepSeconds(2);
  EXPECT_TRUE(wolf->activeInHierarchy());
}

TEST_F(InstancePoolsTest, AnInstanceDestroyedBeforeItsRecycleStillGivesBackItsReference) {
  const Ref<SceneObject> wolf = Wolf();
  const Ref<SceneObject> spark = Resourcer::Get("Effect", "Spark", &wolf->transform());
  const Ref<SceneObject> otherSpark = Resourcer::Get("Effect", "Spark");
  Resourcer::RecycleDelay(spark, 1);
  Resourcer::Recycle(wolf, false);
  StepSeconds(2);
  EXPECT_EQ(Count("effect/spark"), 1);
  Resourcer::Recycle(spark);
  EXPECT_EQ(Count("effect/spark"), 1);
}

TEST_F(InstancePoolsTest, ReleasingDestroysOnlyTheRenderersOwnMaterials) {
  const Ref<Material> shared = New<Material>(Shader::Find(Shader::kUnlit));
  const Ref<SceneObject> wolf = Wolf();
  SceneObject& body = wolf->transform().Find("Body")->owner();
  body.SetActive(false);
  wolf->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
  body.AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
  const Ref<Material> own = body.GetComponent<MeshRenderer>()->material();

  Resourcer::Recycle(wolf, false, false);
  Step();
  EXPECT_TRUE(wolf);
  EXPECT_TRUE(shared);
  EXPECT_FALSE(own);
}

TEST_F(InstancePoolsTest, ScriptsLeaveEveryCountAtZero) {
  Run(R"(
    local parent = SceneObject.New("Parent").transform
    local never = function() error("a cancelled request was answered") end
    local first, second = Resourcer.Get("Roles", "Wolf"), Resourcer.Get("Roles", "Wolf", parent)
    Resourcer.Recycle(first)
    assert(Resourcer.Get("Roles", "Wolf", Vector3.New(1, 2, 3), Quaternion.identity) == first)
    Resourcer.Recycle(first, false)
    Resourcer.RecycleDelay(second, 1)
    local lost = Resourcer.Get("Roles", "Wolf")
    Object.DestroyImmediate(lost)
    Resourcer.Recycle(lost)
    Resourcer.Recycle(nil)

    -- Cancelled while the template loads, and while the instance waits its turn.
    Resourcer.RemoveAsync(Resourcer.GetAsync("Effect", "Spark", never))
    Resourcer.RemoveAsync(Resourcer.GetAsync("Roles", "Wolf", nil, never, true, LoadPriority.Scene))
    Resourcer.GetAsync("GUI", "Bag", parent, function(bag) made = bag.name; Resourcer.Recycle(bag) end)

    for _, giveBack in ipairs({{}, {1}, {true}}) do
      assert(Resourcer.GetAsset("Effect/Spark").name == "Spark")
      Resourcer.Recycle("Effect/Spark", table.unpack(giveBack))
    end
    Resourcer.clearCacheTimeByAssetType[AssetType.role] = 40
    assert(AssetConst.GetAssetDir(AssetType.role) == "roles/" and AssetConst.BUNDLE_EXTENSION == ".pakx")
  )");
  StepSeconds(2);
  Run("assert(made == 'Bag')");
  EXPECT_THAT((std::vector{Count("roles/wolf"), Count("gui/bag"), Count("effect/spark")}), ElementsAre(1, 1, 0));

  StepSeconds(50);
  EXPECT_EQ(assets.GetCacheInfo(), "");
  EXPECT_THAT(Objects::All<Bundle>(), IsEmpty());
  EXPECT_THAT(log.errors(), IsEmpty());
}

}  // namespace
}  // namespace kelt::test
