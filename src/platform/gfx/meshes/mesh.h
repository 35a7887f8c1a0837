#pragma once

#include <span>
#include <vector>

#include "platform/gfx/device/device_object.h"
#include "platform/gfx/meshes/mesh_data.h"
#include "platform/world/content/asset.h"

namespace kelt {

class Mesh;
class Renderer;

/// One piece for `Mesh::CombineMeshes`.
struct CombineInstance {
  Ref<Mesh> mesh;
  int subMeshIndex = 0;
  Matrix4x4 transform;
};

/// Triangles to draw. Changes reach the device at the next drawing and reuse its buffers, so a mesh may be refilled
/// every frame. One that does not validate is a logged error then, and draws nothing.
class Mesh final : public Asset {
 public:
  Mesh() = default;
  explicit Mesh(MeshData data) : data_(std::move(data)) {}

  /// Shared, and one unit across. The quad faces -z.
  static Ref<Mesh> Cube();
  static Ref<Mesh> Sphere();
  static Ref<Mesh> Quad();

  const MeshData& data() const { return data_; }
  /// The data, to change now: ask again for a later change. The bounds will be calculated afresh.
  MeshData& Edit();
  /// Changes with each `Edit`.
  uint32_t version() const { return version_; }
  /// Its device name, once bound.
  uint32_t vertexArray() const { return vertexArray_.name(); }

  int vertexCount() const { return static_cast<int>(data_.positions.size()); }
  int subMeshCount() const { return static_cast<int>(data_.subMeshes.size()); }

  const Bounds& bounds() const;
  void SetBounds(const Bounds& bounds);
  /// False once bounds were set by hand, which need not hold every vertex, until the next `Edit`.
  bool boundsHoldVertices() const { return boundsHoldVertices_; }

  /// Replaces this mesh by the pieces, in one sub-mesh or in one each. Their bind poses are joined in order and their
  /// bone indices offset to match. A piece without a mesh or without that sub-mesh is a logged error and adds nothing.
  void CombineMeshes(std::span<const CombineInstance> pieces, bool mergeSubMeshes = true, bool useMatrices = true);

  /// Sends the data to the device now, if that is open. Scripts cannot reach the arrays of an unreadable mesh.
  void UploadMeshData(bool markNoLongerReadable);
  bool isReadable() const { return readable_; }

  /// Tells the renderer, once, when the bounds next change.
  void WatchBounds(Renderer& renderer);

  /// For the device: makes the buffers current. False when there is nothing to draw.
  bool Bind();
  /// For the device, after `Bind`: where a sub-mesh starts in the index buffer.
  size_t FirstIndex(int subMesh) const;
  /// Like `Edit`, for a change to the triangles alone: the vertices are not sent again, and the bounds stay.
  std::vector<std::vector<uint32_t>>& EditSubMeshes();

 private:
  void Dispose() override;
  void NotifyWatchers();
  void UploadVertices();
  void UploadIndices();

  MeshData data_;
  mutable Bounds bounds_;
  mutable bool boundsStale_ = true;
  bool boundsHoldVertices_ = true;
  bool verticesStale_ = true;
  bool indicesStale_ = true;
  bool valid_ = false;
  bool readable_ = true;
  uint32_t version_ = 0;
  std::vector<Ref<Renderer>> watchers_;
  DeviceObject vertexArray_;
  DeviceObject vertexBuffer_;
  DeviceObject indexBuffer_;
};

}  // namespace kelt
