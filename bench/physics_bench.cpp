/*
 * Times 20,000 rays cast down on a ground of 200,000 triangles against as many on one of 2,000.
 * The limit of 3 for a hundred times the triangles holds only if a ray does not test them all.
 */
#include <cmath>

#include "comparison.h"
#include "platform/base/error.h"
#include "platform/base/random.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/world/scene_object.h"
#include "support/ground.h"

namespace kelt {
namespace {

constexpr float kSide = 300;

void AddGround(int triangles, float x) {
  const auto hills = [](float x, float z) { return 6 * std::sin(x / 17) * std::cos(z / 23); };
  const Ref<MeshCollider> ground = SceneObject::Create("ground")->AddComponent<MeshCollider>();
  ground->transform().SetPosition({x, 0, 0});
  // With two triangles to a cell, 200,000 give 316 cells a side.
  ground->SetSharedMesh(New<Mesh>(test::Ground(RoundToInt(std::sqrt(triangles / 2.0f)), kSide, hills)));
}

// All over the ground, which is the worst case for the caches.
void SampleHeights(float x) {
  // The fixed seed gives both grounds the same ray positions, apart from x.
  Random random(1);
  for (int i = 0; i < 20'000; ++i) {
    const Vector3 origin{x + random.Range(1.0f, kSide - 1), 100, random.Range(1.0f, kSide - 1)};
    if (!Physics::Raycast({origin, Vector3::Down()}, 200)) Fail("A ray missed the ground");
  }
}

KELT_BENCH(RayAgainstGround) {
  AddGround(200'000, 0);
  AddGround(2'000, 1000);
  compare.Time(
      "200,000 triangles against 2,000", 3, [] { SampleHeights(0); }, [] { SampleHeights(1000); });
}

}  // namespace
}  // namespace kelt
