/*
 * Describes Mesh to the reflection registry, so that scripts can use it. Access to the arrays goes
 * through Readable, which throws once a mesh was marked unreadable; counts and bounds stay
 * available.
 */
#include "platform/base/error.h"
#include "platform/gfx/gfx_types.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

template <class AnyMesh>
AnyMesh& Readable(AnyMesh& mesh) {
  if (!mesh.isReadable()) Fail("The mesh \"{}\" is not readable", mesh.name());
  return mesh;
}

template <auto Array>
void DescribeArray(reflect::ClassBuilder<Mesh>& mesh, std::string_view name) {
  using Values = std::remove_reference_t<decltype(MeshData().*Array)>;
  // The getter returns a copy, so changing it does nothing until it is assigned back. The setter
  // does not compare lengths: arrays may disagree between two assignments, and Bind checks them
  // later. Since it uses Edit, it also discards bounds set by hand.
  mesh.Property(
      name, [](const Mesh& self) { return Readable(self).data().*Array; },
      [](Mesh& self, Values values) { Readable(self).Edit().*Array = std::move(values); });
}

std::vector<uint32_t> GetTriangles(const Mesh& mesh, int subMesh) {
  if (subMesh < 0 || subMesh >= mesh.subMeshCount()) Fail("There is no sub-mesh {}", subMesh);
  return Readable(mesh).data().subMeshes[subMesh];
}

// One past the last sub-mesh adds another.
void SetTriangles(Mesh& mesh, std::vector<uint32_t> indices, int subMesh) {
  if (subMesh < 0 || subMesh > mesh.subMeshCount()) Fail("There is no sub-mesh {}", subMesh);
  // Readability is checked before EditSubMeshes marks anything as changed.
  std::vector<std::vector<uint32_t>>& subMeshes = Readable(mesh).EditSubMeshes();
  // A new mesh has no sub-meshes, so setting number 0 creates the first.
  if (subMesh == mesh.subMeshCount()) subMeshes.emplace_back();
  subMeshes[subMesh] = std::move(indices);
}

}  // namespace

void DescribeMeshes(reflect::Registry& types) {
  auto mesh = types.Class<Mesh, Asset>("Mesh");
  DescribeArray<&MeshData::positions>(mesh, "vertices");
  DescribeArray<&MeshData::normals>(mesh, "normals");
  DescribeArray<&MeshData::uv>(mesh, "uv");
  // UploadMeshData with true is one-way: passing false later does not make the arrays readable
  // again.
  mesh.Constructor<>()
      .Property("cube", &Mesh::Cube)
      .Property("sphere", &Mesh::Sphere)
      .Property("quad", &Mesh::Quad)
      .Property("vertexCount", &Mesh::vertexCount)
      .Property("subMeshCount", &Mesh::subMeshCount)
      .Property("bounds", &Mesh::bounds, &Mesh::SetBounds)
      .Property("isReadable", &Mesh::isReadable)
      .Method("GetTriangles", [](const Mesh& self, int subMesh) { return GetTriangles(self, subMesh); })
      .Method("SetTriangles", [](Mesh& self, std::vector<uint32_t> indices,
                                 int subMesh) { SetTriangles(self, std::move(indices), subMesh); })
      .Method("RecalculateNormals", [](Mesh& self) { Readable(self).Edit().CalculateNormals(); })
      .Method("UploadMeshData", &Mesh::UploadMeshData);
}

}  // namespace kelt
