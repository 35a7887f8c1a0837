/*
 * Builds the quad, cube and sphere as plain vertex arrays centred on the origin. The flat shapes
 * come from AddFace, while the sphere is a grid of rings and segments wrapped round.
 */
#include <cmath>

#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/shared_asset.h"

namespace kelt {
namespace {

// A unit square that faces along `normal`, at `distance` from the origin.
void AddFace(MeshData& data, Vector3 normal, Vector3 up, float distance) {
  const Vector3 right = Vector3::Cross(normal, up);
  // Must precede the loop, while the vertex count is still the index of the first new corner.
  data.AddQuad(static_cast<uint32_t>(data.positions.size()));
  for (const Vector2 uv : {Vector2{0, 0}, {0, 1}, {1, 1}, {1, 0}}) {
    data.positions.push_back(normal * distance + right * (uv.x - 0.5f) + up * (uv.y - 0.5f));
    data.normals.push_back(normal);
    data.uv.push_back(uv);
    data.uv2.push_back(uv);
  }
}

Ref<Mesh> MakeQuad() {
  MeshData data;
  AddFace(data, -Vector3::Forward(), Vector3::Up(), 0);
  return New<Mesh>(std::move(data));
}

Ref<Mesh> MakeCube() {
  MeshData data;
  for (const float side : {-1.0f, 1.0f}) {
    AddFace(data, Vector3::Right() * side, Vector3::Up(), 0.5f);
    // Up cannot also be the up direction here, as the cross product would be zero.
    AddFace(data, Vector3::Up() * side, Vector3::Forward(), 0.5f);
    AddFace(data, Vector3::Forward() * side, Vector3::Up(), 0.5f);
  }
  return New<Mesh>(std::move(data));
}

Ref<Mesh> MakeSphere() {
  // The extra column repeats the first one's positions with a uv.x of 1 instead of 0, so the
  // texture does not run backwards across the seam.
  constexpr uint32_t kRings = 12, kSegments = 24, kColumns = kSegments + 1;
  MeshData data{.subMeshes = {{}}};
  for (uint32_t ring = 0; ring <= kRings; ++ring) {
    for (uint32_t segment = 0; segment <= kSegments; ++segment) {
      const Vector2 uv = {static_cast<float>(segment) / kSegments, static_cast<float>(ring) / kRings};
      const float around = uv.x * 2 * kPi, radius = std::sin(uv.y * kPi);
      const Vector3 normal = {radius * std::cos(around), -std::cos(uv.y * kPi), radius * std::sin(around)};
      data.positions.push_back(normal * 0.5f);
      data.normals.push_back(normal);
      data.uv.push_back(uv);
      // The last ring and column only close the cells before them.
      if (ring == kRings || segment == kSegments) continue;
      // Ring 1, segment 2 gives low 27 and high 52, so the triangles are 27, 52, 53 and 53, 28,
      // 27.
      const uint32_t low = ring * kColumns + segment, high = low + kColumns;
      data.subMeshes[0].insert(data.subMeshes[0].end(), {low, high, high + 1, high + 1, low + 1, low});
    }
  }
  return New<Mesh>(std::move(data));
}

}  // namespace

// The mesh is shared, so an edit shows for everyone who holds it.
Ref<Mesh> Mesh::Cube() {
  static Ref<Mesh> mesh;
  return SharedAsset(mesh, "Cube", MakeCube);
}

Ref<Mesh> Mesh::Sphere() {
  static Ref<Mesh> mesh;
  return SharedAsset(mesh, "Sphere", MakeSphere);
}

Ref<Mesh> Mesh::Quad() {
  static Ref<Mesh> mesh;
  return SharedAsset(mesh, "Quad", MakeQuad);
}

}  // namespace kelt
