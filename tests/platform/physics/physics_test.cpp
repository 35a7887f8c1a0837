/*
 * Casts rays at box and mesh colliders and checks which one is hit, where, and how far off. The
 * helpers put colliders into the world of the running test, where they stay, so later casts also
 * meet what earlier lines left behind. A ray written as {} starts at the origin and points along
 * +z; given one vector, it starts there with the same direction. Casts follow directly on changes,
 * mostly with no frame between, so the physics must notice moves, new shapes and disabling by
 * itself.
 */
#include "platform/physics/physics.h"

#include <gmock/gmock.h>

#include <cmath>

#include "platform/base/random.h"
#include "platform/gfx/renderers/mesh_filter.h"
#include "platform/gfx/renderers/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/script/lua_machine.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"
#include "support/ground.h"
#include "support/vectors.h"
#include "support/world_test.h"

namespace kelt::test {
namespace {

using PhysicsTest = WorldTest;

Ref<BoxCollider> BoxAt(Vector3 position, Vector3 size = Vector3::One()) {
  const Ref<BoxCollider> box = SceneObject::Create("box")->AddComponent<BoxCollider>();
  box->transform().SetPosition(position);
  box->SetSize(size);
  return box;
}

Ref<MeshCollider> ColliderOf(MeshData data) {
  const Ref<MeshCollider> collider = SceneObject::Create("ground")->AddComponent<MeshCollider>();
  collider->SetSharedMesh(New<Mesh>(std::move(data)));
  return collider;
}

// A miss yields the null collider of an empty RaycastHit, so callers can compare hits and misses
// alike.
Ref<Collider> FirstHit(const Ray& ray, float maxDistance = Physics::kUnlimited, int mask = Physics::kDefaultLayers) {
  return Physics::Raycast(ray, maxDistance, mask).value_or(RaycastHit()).collider;
}

TEST_F(PhysicsTest, ReportsPointNormalAndWorldDistanceOnATurnedScaledBox) {
  const Ref<BoxCollider> box = BoxAt({0, 0, 10}, {2, 1, 1});
  // The box becomes 2 * 3 = 6 long in x, and the turn lays that length along z, so it reaches from
  // 7 to 13 and is 1 wide in x. A ray at 0.2 hits and one at 0.6 passes by.
  box->transform().SetLocalScale({3, 1, 1});
  box->transform().SetEulerAngles({0, 90, 0});

  // The direction has length 50, yet the distance must come out as 7 world units, not as a
  // fraction of that vector.
  const auto hit = Physics::Raycast({{0.2f, 0, 0}, {0, 0, 50}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, box);
  EXPECT_NEAR(hit->distance, 7, 1e-4);
  EXPECT_THAT(hit->point, IsAt({0.2f, 0, 7}));
  EXPECT_THAT(hit->normal, IsAt({0, 0, -1}));
  EXPECT_FALSE(Physics::Raycast({{0.6f, 0, 0}}));
  EXPECT_FALSE(Physics::Raycast({{0, 0, 10}})) << "starts inside";
}

TEST_F(PhysicsTest, KeepsToTheLengthAndTheMask) {
  const Ref<BoxCollider> ignored = BoxAt({0, 0, 2}), near = BoxAt({0, 0, 5}), far = BoxAt({0, 0, 9});
  ignored->owner().SetLayer(Layers::NameToLayer("Ignore Raycast"));
  // Layer 31 is the sign bit of the int mask, so this also checks that a negative mask works.
  far->owner().SetLayer(31);
  near->SetIsTrigger(true);

  // The default mask skips the box at 2, and a trigger still counts as a hit. The near faces lie
  // half a unit before the centres, so 4.4 falls just short of 4.5.
  EXPECT_EQ(FirstHit({}), near);
  EXPECT_EQ(FirstHit({}, 4.4f), nullptr);
  EXPECT_EQ(FirstHit({}, 100, Layers::Bit(31)), far);
  std::vector<float> distances;
  for (const RaycastHit& hit : Physics::RaycastAll({}, 100, Physics::kAllLayers)) distances.push_back(hit.distance);
  EXPECT_THAT(distances, testing::ElementsAre(1.5f, 4.5f, 8.5f));
}

TEST_F(PhysicsTest, SeesEveryChangeWithoutWaitingForAFrame) {
  const Ref<SceneObject> parent = SceneObject::Create("parent");
  const Ref<BoxCollider> box = BoxAt({0, 0, 5});
  box->transform().SetParent(&parent->transform());
  const Ray aside{{30, 0, 0}};
  EXPECT_EQ(FirstHit(aside), nullptr);

  // Two moves between casts: the last must win, and it must reach the box through its parent.
  for (const float x : {10.0f, 30.0f}) parent->transform().SetPosition({x, 0, 0});
  EXPECT_EQ(FirstHit(aside), box);
  // With its centre at y = 2 the box spans 1.5 to 2.5 and the ray at 0 passes below; a height of 6
  // stretches it from -1 to 5 and brings it back.
  box->SetCenter({0, 2, 0});
  EXPECT_EQ(FirstHit(aside), nullptr);
  box->SetSize({1, 6, 1});
  EXPECT_EQ(FirstHit(aside), box);
  box->SetEnabled(false);
  EXPECT_EQ(FirstHit(aside), nullptr);
  box->SetEnabled(true);
  EXPECT_EQ(FirstHit(aside), box);
  parent->SetActive(false);
  EXPECT_EQ(FirstHit(aside), nullptr);
  // Switched on again first, so that the miss below is due to the destruction and not to the
  // inactive parent.
  parent->SetActive(true);
  DestroyImmediate(parent);
  Step();
  EXPECT_FALSE(Physics::Raycast(aside));
}

TEST_F(PhysicsTest, HitsAFlatWidgetAtTheScaleOfTheUi) {
  constexpr float kPixel = 2 / 750.0f;
  const Ref<BoxCollider> box = BoxAt({}, {100, 40, 0});
  // The size in z is 0 in both rounds. A scale of 0 as well makes the box's matrix impossible to
  // invert, and the ray must still hit within 50 by 20 pixels of the centre.
  for (const float depth : {kPixel, 0.0f}) {
    box->transform().SetLocalScale({kPixel, kPixel, depth});
    EXPECT_EQ(FirstHit({{49 * kPixel, -19 * kPixel, -10}}), box);
    EXPECT_EQ(FirstHit({{51 * kPixel, 0, -10}}), nullptr);
  }
}

TEST_F(PhysicsTest, FindsEachOfManyBoxesAfterTheyHaveMovedAndComeAndGone) {
  Random random(7);
  std::vector<Ref<BoxCollider>> boxes;
  for (int i = 0; i < 300; ++i) boxes.push_back(BoxAt({}));
  for (int round = 0; round < 4; ++round) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      // 7 and 300 share no factor, so in each round every box gets a column of its own. Columns
      // are 2 apart and boxes 1 wide, so a ray down a column can meet just one box, or nothing if
      // that box is disabled.
      const float column = static_cast<float>((i * 7 + round * 31) % boxes.size());
      boxes[i]->transform().SetPosition({2 * column, random.Range(-9.0f, 9.0f), random.Range(1.0f, 50.0f)});
      boxes[i]->SetEnabled(random.Value() < 0.8f);
    }
    for (const Ref<BoxCollider>& box : boxes) {
      const Vector3 at = box->transform().position();
      ASSERT_EQ(FirstHit({{at.x, at.y, 0}}), box->enabled() ? box : nullptr);
    }
  }
}

TEST_F(PhysicsTest, NoRaySlipsThroughTheSeamsOfAGround) {
  const Ref<MeshCollider> ground = ColliderOf(Ground(20, 20, [](float x, float z) { return 0.5f * x + 0.25f * z; }));
  ground->transform().SetPosition({100, 3, 100});
  // Half steps over unit cells land on corners, on the middle of edges and on cell centres, where
  // a ray could slip between two triangles.
  for (float x = 0; x <= 20; x += 0.5f) {
    for (float z = 0; z <= 20; z += 0.5f) {
      const auto hit = Physics::Raycast({{100 + x, 100, 100 + z}, Vector3::Down()}, 200);
      ASSERT_TRUE(hit) << x << ", " << z;
      ASSERT_NEAR(hit->point.y, 3 + 0.5f * x + 0.25f * z, 1e-3);
      ASSERT_THAT(hit->normal, IsAt(Vector3{-0.5f, 1, -0.25f}.normalized()));
    }
  }
  EXPECT_FALSE(Physics::Raycast({{120.1f, 100, 110}, Vector3::Down()}));
  EXPECT_FALSE(Physics::Raycast({{110, -50, 110}, Vector3::Up()})) << "from behind";
}

TEST_F(PhysicsTest, ASlantedRayStopsAtTheFirstHillAndAFlatGroundIsHit) {
  const Ref<MeshCollider> hills = ColliderOf(Ground(8, 8, [](float x, float) { return std::fmod(x, 2.0f) * 4; }));
  // The height climbs from 0 to 4 between x = 0 and 1, so it reaches the ray's 2 at x = 0.5; the
  // hills behind must not be reported.
  EXPECT_THAT(Physics::Raycast({{-5, 2, 3.3f}, Vector3::Right()})->point, IsAt({0.5f, 2, 3.3f}));

  // The new mesh has no height at all, so its bounds are flat. It also replaces the old shape on
  // the same collider, and the hills must be gone.
  hills->SetSharedMesh(New<Mesh>(Ground(8, 8, [](float, float) { return 0.0f; })));
  EXPECT_THAT(Physics::Raycast({{0, 1000, 0}, {3, -1000, 4}})->point, IsAt({3, 0, 4}, 0.01f));
}

TEST_F(PhysicsTest, ALargeGroundIsHitOnAndAcrossTheEdgesOfItsTiles) {
  // Large enough to be cut into tiles, which do not fall on whole cells.
  const auto plane = [](float x, float z) { return 0.5f * x + 0.25f * z; };
  ColliderOf(Ground(120, 120, plane));
  const float tile = 120.0f / 7;
  // Steps of half a tile, about 8.57, put the samples on tile edges and in the middle of tiles in
  // turn.
  for (float x = 0; x <= 120; x += tile / 2) {
    for (float z = 0; z <= 120; z += tile / 2) {
      const auto down = Physics::Raycast({{x, 100, z}, Vector3::Down()}, 200);
      ASSERT_TRUE(down) << x << ", " << z;
      ASSERT_NEAR(down->point.y, plane(x, z), 1e-3);
      // From far off on a slant, across many tiles, at points within the ground: at its rim, rounding may miss.
      if (x == 0 || z == 0 || x > 119 || z > 119) continue;
      const Vector3 origin{-40, 150, 160}, target{x, plane(x, z), z};
      const auto slanted = Physics::Raycast({origin, (target - origin).normalized()});
      ASSERT_TRUE(slanted) << x << ", " << z;
      ASSERT_THAT(slanted->point, IsAt(target, 0.01f));
    }
  }
  // The highest corner is 0.5 * 120 + 0.25 * 120 = 90, so a level ray at 95 clears the ground.
  EXPECT_FALSE(Physics::Raycast({{-10, 95, -10}, Vector3{1, 0, 1}.normalized()})) << "above all";
  EXPECT_FALSE(Physics::Raycast({{60, -50, 60}, Vector3::Up()})) << "from behind";
}

TEST_F(PhysicsTest, ARayAlongALargeGroundStopsAtItsFirstHillFromEitherEnd) {
  ColliderOf(Ground(160, 160, [](float x, float) { return std::fmod(x, 20.0f) * 0.5f; }));
  EXPECT_THAT(Physics::Raycast({{-5, 2, 33.3f}, Vector3::Right()})->point, IsAt({4, 2, 33.3f}, 1e-3f));
  // Seen from the far end, only the steep sides face the ray.
  EXPECT_THAT(Physics::Raycast({{165, 2, 80.5f}, Vector3{-1, 0, 0}})->point, IsAt({160 - 2 / 9.5f, 2, 80.5f}, 1e-3f));
}

TEST_F(PhysicsTest, SurvivesNumbersAndMeshesThatMakeNoSense) {
  const float nan = std::nanf("");
  MeshData broken = Ground(1, 1, [](float, float) { return 0.0f; });
  broken.positions.push_back({nan, 0, 0});
  // The first triangle uses the corner that is not a number, the second an index past the end, and
  // the lone 2 completes no triangle. The sound triangles must still be hit.
  broken.subMeshes.push_back({0, 1, 4, 0, 1, 99, 2});
  const Ref<MeshCollider> ground = ColliderOf(broken);
  ColliderOf({});
  BoxAt({nan, 0, 0});
  BoxAt({}, {INFINITY, 1, 1});
  // Lies right in the path of the ray below, but with a scale of zero it must not stop it.
  BoxAt({0.5f, 0.5f, 0.5f})->transform().SetLocalScale({});

  EXPECT_EQ(FirstHit({{0.5f, 5, 0.5f}, Vector3::Down()}), ground);
  EXPECT_FALSE(Physics::Raycast({{0.5f, nan, 0.5f}, Vector3::Down()}));
  EXPECT_FALSE(Physics::Raycast({{0.5f, 5, 0.5f}, {}}));
  EXPECT_FALSE(Physics::Raycast({{0.5f, 5, 0.5f}, Vector3::Down()}, nan));
}

TEST_F(PhysicsTest, NewCollidersTakeTheShapeOfTheirObjectButCopiesKeepTheirOwn) {
  const Ref<SceneObject> object = SceneObject::Create("ramp");
  object->AddComponent<MeshFilter>()->SetSharedMesh(New<Mesh>(Ground(1, 4, [](float x, float) { return x / 2; })));
  object->AddComponent<MeshRenderer>();
  object->AddComponent<MeshCollider>();
  // Cast before the box is added, as the top of the box at y = 2 would otherwise be hit first.
  EXPECT_NEAR(Physics::Raycast({{3, 9, 1}, Vector3::Down()})->point.y, 1.5f, 1e-4);

  const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
  // Taken from the bounds of the ramp: 0 to 4 in x and z, 0 to 2 in y.
  EXPECT_EQ(box->center(), (Vector3{2, 1, 2}));
  EXPECT_EQ(box->size(), (Vector3{4, 2, 4}));
  EXPECT_THAT(box->ClosestPoint({9, 1, -3}), IsAt({4, 1, 0}));
  box->SetSize({1, 1, 1});
  // A copy that fitted itself to the mesh again would come out as {4, 2, 4}.
  EXPECT_EQ(Instantiate(object)->GetComponent<BoxCollider>()->size(), Vector3::One());
}

TEST_F(PhysicsTest, ScriptsCastRays) {
  LuaMachine lua;
  lua.Bind();
  lua.DoString(R"(
    local box = SceneObject.New("crate"):AddComponent("BoxCollider")
    box.center = Vector3.New(0, 0, 5)
    local hit = Physics.Raycast(Vector3.New(0, 0, 0), Vector3.New(0, 0, 1))
    assert(hit.collider == box and hit.distance == 4.5 and hit.point.z == 4.5)
    assert(Physics.Raycast(Vector3.New(0, 0, 0), Vector3.New(0, 0, 1), 4) == nil)
    assert(#Physics.RaycastAll(Ray.New(Vector3.New(0, 0, 0), Vector3.New(0, 0, 1)), 9, Physics.AllLayers) == 1)
  )");
}

}  // namespace
}  // namespace kelt::test
