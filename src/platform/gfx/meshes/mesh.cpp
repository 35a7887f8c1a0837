/*
 * Keeps a mesh's arrays in memory and copies them into device buffers when they are stale. An edit
 * just raises flags; the next Bind validates the arrays, sends what changed and remembers whether
 * the mesh can be drawn. Bounds are lazy too, calculated at the first request after an edit, and
 * renderers that watch them are told and then forgotten. The upload and FirstIndex rely on the
 * same layout, with the indices of all sub-meshes end to end in one buffer.
 */
#include "platform/gfx/meshes/mesh.h"

#include <GLES3/gl3.h>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/device/pipeline.h"
#include "platform/gfx/device/vertex_attribute.h"
#include "platform/gfx/renderers/renderer.h"

namespace kelt {
namespace {

template <class T>
size_t ByteSize(const std::vector<T>& array) {
  return array.size() * sizeof(T);
}

// Fills the bound buffer with arrays, one after the other.
class BufferFiller {
 public:
  // Fresh storage spares the wait for draws that still read the old.
  BufferFiller(GLenum target, size_t size, bool refilled) : target_(target) {
    glBufferData(target, static_cast<GLsizeiptr>(size), nullptr, refilled ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  }

  template <class T>
  size_t Append(const std::vector<T>& array) {
    if (!array.empty()) glBufferSubData(target_, end_, ByteSize(array), array.data());
    // Returns where this array starts, which is the end before the call. An empty array takes no
    // room.
    return std::exchange(end_, end_ + ByteSize(array));
  }

 private:
  GLenum target_;
  size_t end_ = 0;
};

template <class T>
void PointAttribute(VertexAttribute attribute, const std::vector<T>& array, size_t offset, int size,
                    GLenum type = GL_FLOAT) {
  // A disabled attribute reads one constant value for all vertices, so an offset left from earlier
  // data is not used.
  if (array.empty()) return glDisableVertexAttribArray(attribute);
  glEnableVertexAttribArray(attribute);
  // Only bytes are normalised: a colour of 255 arrives as 1.0, but a bone index of 7 stays 7.0.
  glVertexAttribPointer(attribute, size, type, type == GL_UNSIGNED_BYTE, sizeof(T), reinterpret_cast<void*>(offset));
}

}  // namespace

void Mesh::Dispose() {
  NotifyWatchers();
  data_ = {};
  vertexArray_ = {};
  vertexBuffer_ = {};
  indexBuffer_ = {};
}

MeshData& Mesh::Edit() {
  boundsStale_ = verticesStale_ = boundsHoldVertices_ = true;
  NotifyWatchers();
  EditSubMeshes();
  return data_;
}

std::vector<std::vector<uint32_t>>& Mesh::EditSubMeshes() {
  ++version_;
  // Bind tests this flag first, so it has to be raised for a change to the vertices as well.
  indicesStale_ = true;
  return data_.subMeshes;
}

const Bounds& Mesh::bounds() const {
  if (std::exchange(boundsStale_, false)) bounds_ = data_.CalculateBounds();
  return bounds_;
}

void Mesh::SetBounds(const Bounds& bounds) {
  bounds_ = bounds;
  boundsStale_ = boundsHoldVertices_ = false;
  NotifyWatchers();
}

void Mesh::WatchBounds(Renderer& renderer) {
  // Sweeps only when the list is full, dropping renderers that are gone or watch another mesh.
  // Eight live entries in a list for eight make room for sixteen, so sweeps stay rare.
  if (watchers_.size() == watchers_.capacity()) {
    std::erase_if(watchers_, [&](const Ref<Renderer>& w) { return !w || w->watchedMesh_ != GetInstanceID(); });
    watchers_.reserve(watchers_.size() * 2);
  }
  watchers_.emplace_back(&renderer);
}

void Mesh::NotifyWatchers() {
  for (const Ref<Renderer>& watcher : watchers_) {
    if (watcher) watcher->OnMeshBoundsChanged(*this);
  }
  watchers_.clear();
}

void Mesh::CombineMeshes(std::span<const CombineInstance> pieces, bool mergeSubMeshes, bool useMatrices) {
  // Built aside, because a piece may be this very mesh, and because a piece that fails to validate
  // then leaves this one unchanged.
  MeshData combined;
  for (const CombineInstance& piece : pieces) {
    // Unmerged, a bad piece still gets its empty sub-mesh, so sub-mesh numbers match piece
    // numbers.
    if (!mergeSubMeshes || combined.subMeshes.empty()) combined.subMeshes.emplace_back();
    if (!piece.mesh || piece.subMeshIndex < 0 || piece.subMeshIndex >= piece.mesh->subMeshCount()) {
      Log::Error("Cannot combine a missing {} into \"{}\"", piece.mesh ? "sub-mesh" : "mesh", name());
      continue;
    }
    piece.mesh->data_.Validate();
    combined.AppendSubMesh(piece.mesh->data_, piece.subMeshIndex, useMatrices ? piece.transform : Matrix4x4());
  }
  Edit() = std::move(combined);
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
  if (markNoLongerReadable) readable_ = false;
  // With the device closed the stale flags stay up, and a later Bind sends the data.
  if (GraphicsDevice::isOpen()) Bind();
}

bool Mesh::Bind() {
  // Drawing that waits may still need what the buffers hold, and what this binds.
  if (indicesStale_) Pipeline::ChangingMesh(vertexArray_.name());
  if (!vertexArray_) {
    vertexArray_ = DeviceObject(DeviceObject::Kind::VertexArray);
    vertexBuffer_ = DeviceObject(DeviceObject::Kind::Buffer);
    indexBuffer_ = DeviceObject(DeviceObject::Kind::Buffer);
    verticesStale_ = indicesStale_ = true;
  }
  // Comes before the uploads, since a vertex array records the index buffer and attribute pointers
  // set while it is bound.
  glBindVertexArray(vertexArray_.name());
  // The flag drops before validation, so a bad mesh is logged once per change and not at each
  // drawing.
  if (!std::exchange(indicesStale_, false)) return valid_;
  try {
    data_.Validate();
  } catch (const Error& error) {
    Log::Error("Cannot draw the mesh \"{}\": {}", name(), error.what());
    return valid_ = false;
  }
  // Reached only by valid data. After a failure the vertices remain stale, and mending the
  // triangles alone still sends them.
  if (std::exchange(verticesStale_, false)) UploadVertices();
  UploadIndices();
  return valid_ = true;
}

size_t Mesh::FirstIndex(int subMesh) const {
  size_t first = 0;
  // Counts indices, not bytes. Sub-meshes of 36 and 6 start at 0 and 36, and passing the sub-mesh
  // count gives the total, 42.
  for (int i = 0; i < subMesh; ++i) first += data_.subMeshes[i].size();
  return first;
}

void Mesh::UploadVertices() {
  const MeshData& d = data_;
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
  BufferFiller buffer(GL_ARRAY_BUFFER,
                      ByteSize(d.positions) + ByteSize(d.normals) + ByteSize(d.tangents) + ByteSize(d.colors) +
                          ByteSize(d.uv) + ByteSize(d.uv2) + ByteSize(d.boneWeights),
                      valid_);
  PointAttribute(kPositionAttribute, d.positions, buffer.Append(d.positions), 3);
  PointAttribute(kNormalAttribute, d.normals, buffer.Append(d.normals), 3);
  PointAttribute(kTangentAttribute, d.tangents, buffer.Append(d.tangents), 4);
  PointAttribute(kColorAttribute, d.colors, buffer.Append(d.colors), 4, GL_UNSIGNED_BYTE);
  PointAttribute(kUvAttribute, d.uv, buffer.Append(d.uv), 2);
  PointAttribute(kUv2Attribute, d.uv2, buffer.Append(d.uv2), 2);
  const size_t skin = buffer.Append(d.boneWeights);
  // Indices and weights share one array of 24-byte elements: the indices lie at its start, the
  // weights 8 bytes in.
  PointAttribute(kBoneIndexAttribute, d.boneWeights, skin + offsetof(BoneWeight, bones), 4, GL_UNSIGNED_SHORT);
  PointAttribute(kBoneWeightAttribute, d.boneWeights, skin + offsetof(BoneWeight, weights), 4);
}

void Mesh::UploadIndices() {
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.name());
  BufferFiller buffer(GL_ELEMENT_ARRAY_BUFFER, FirstIndex(subMeshCount()) * sizeof(uint32_t), valid_);
  for (const std::vector<uint32_t>& indices : data_.subMeshes) buffer.Append(indices);
}

}  // namespace kelt
