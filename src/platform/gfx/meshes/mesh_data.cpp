/*
 * Holds the geometry work that needs no device: joining, measuring, checking and storing vertex
 * arrays. ForEachAttribute lets clearing, appending, validating and storing treat the optional
 * arrays alike, so a new array has to be listed there. AppendSubMesh copies just the vertices that
 * a sub-mesh uses, renumbers its triangles to suit, and then transforms what it added. Validate is
 * the gate before indices are trusted: normals are calculated and decoded data returned only after
 * it passes.
 */
#include "platform/gfx/meshes/mesh_data.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/error.h"

namespace kelt {
namespace {

static_assert(std::endian::native == std::endian::little, "meshes are stored as they lie in memory");

// Calls `action(name, member)` for each array that has an element for every position.
template <class Action>
void ForEachAttribute(Action action) {
  // This order is also the order in stored meshes. Changing it, or adding an array, makes existing
  // data unreadable.
  action("normals", &MeshData::normals);
  action("tangents", &MeshData::tangents);
  action("colors", &MeshData::colors);
  action("uv", &MeshData::uv);
  action("uv2", &MeshData::uv2);
  action("boneWeights", &MeshData::boneWeights);
}

// The value for vertices whose side lacked the array: white, an upward normal, or the type's
// default, which for bone weights is bone 0 at full weight.
template <class T>
T Filler() {
  if constexpr (std::is_same_v<T, Color32>) return {255, 255, 255, 255};
  if constexpr (std::is_same_v<T, Vector3>) return Vector3::Up();
  return T();
}

template <class T>
void AppendAttribute(std::vector<T>& target, size_t first, const std::vector<T>& source,
                     const std::vector<uint32_t>& vertices) {
  if (target.empty() && source.empty()) return;
  // Pads the vertices that were here before. With 4 of them uncoloured and 3 coloured ones to
  // come, this makes 4 white entries and the loop brings them to 7. Where the array was already
  // full, nothing changes.
  target.resize(first, Filler<T>());
  for (const uint32_t vertex : vertices) target.push_back(source.empty() ? Filler<T>() : source[vertex]);
}

std::vector<uint32_t> SortedUnique(std::vector<uint32_t> indices) {
  std::ranges::sort(indices);
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  return indices;
}

// `vertices` are those that the triangles use, in the order they were appended from `first` on.
void AppendTriangles(std::vector<uint32_t>& target, const std::vector<uint32_t>& triangles,
                     const std::vector<uint32_t>& vertices, size_t first, bool mirrored) {
  // A vertex's new index is its place in the sorted list, plus `first`. If the triangle 7, 2, 9 is
  // appended at 10, the list is 2, 7, 9 and the corners become 11, 10, 12. The binary search
  // depends on that sorting.
  const auto moved = [&](size_t corner) {
    return static_cast<uint32_t>(first + (std::ranges::lower_bound(vertices, triangles[corner]) - vertices.begin()));
  };
  // One or two indices left over at the end make no triangle and are dropped.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    // Mirroring turns clockwise corners anticlockwise, so two of them are swapped to keep the
    // front in front.
    target.insert(target.end(), {moved(i), moved(i + (mirrored ? 2 : 1)), moved(i + (mirrored ? 1 : 2))});
  }
}

void TransformVertices(MeshData& data, size_t first, const Matrix4x4& transform) {
  for (size_t i = first; i < data.positions.size(); ++i) {
    data.positions[i] = transform.MultiplyPoint3x4(data.positions[i]);
  }
  // The inverse transpose keeps normals upright on their surface under uneven scale. Doubling x
  // turns the direction (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1, 0),
  // still at right angles.
  const Matrix4x4 forNormals = transform.inverse().transpose();
  for (size_t i = first; i < data.normals.size(); ++i) {
    data.normals[i] = forNormals.MultiplyVector(data.normals[i]).normalized();
  }
  for (size_t i = first; i < data.tangents.size(); ++i) {
    const Vector3 tangent = transform.MultiplyVector(data.tangents[i].xyz()).normalized();
    data.tangents[i] = {tangent.x, tangent.y, tangent.z, data.tangents[i].w};
  }
}

template <class T>
void WriteArray(ByteWriter& writer, const std::vector<T>& array) {
  writer.Write<uint32_t>(static_cast<uint32_t>(array.size()));
  writer.WriteBytes({reinterpret_cast<const uint8_t*>(array.data()), array.size() * sizeof(T)});
}

template <class T>
void ReadArray(ByteReader& reader, std::vector<T>& array) {
  array.resize(reader.ReadCount(sizeof(T)));
  std::ranges::copy(reader.ReadSpan(array.size() * sizeof(T)), reinterpret_cast<uint8_t*>(array.data()));
}

}  // namespace

void MeshData::Clear() {
  positions.clear();
  ForEachAttribute([&](const char*, auto member) { (this->*member).clear(); });
  bindposes.clear();
  for (std::vector<uint32_t>& indices : subMeshes) indices.clear();
}

void MeshData::AddQuad(uint32_t first, size_t subMesh) {
  if (subMeshes.size() <= subMesh) subMeshes.resize(subMesh + 1);
  // For `first` 4 this adds 4, 5, 6 and 6, 7, 4, both in the order of the corners.
  for (const uint32_t corner : {0, 1, 2, 2, 3, 0}) subMeshes[subMesh].push_back(first + corner);
}

void MeshData::AppendSubMesh(const MeshData& other, size_t subMesh, const Matrix4x4& transform) {
  const size_t first = positions.size();
  const size_t firstBone = bindposes.size();
  // Bone indices have 16 bits, and the offset added below would wrap beyond that. Checked before
  // anything here changes.
  if (firstBone + other.bindposes.size() > UINT16_MAX) Fail("A mesh cannot have more than {} bones", UINT16_MAX);
  const std::vector<uint32_t> vertices = SortedUnique(other.subMeshes[subMesh]);
  // Needs at least one sub-mesh here already, since it adds to the last.
  AppendTriangles(subMeshes.back(), other.subMeshes[subMesh], vertices, first, transform.determinant() < 0);
  AppendAttribute(positions, first, other.positions, vertices);
  ForEachAttribute([&](const char*, auto member) { AppendAttribute(this->*member, first, other.*member, vertices); });
  bindposes.insert(bindposes.end(), other.bindposes.begin(), other.bindposes.end());
  if (!other.boneWeights.empty()) {
    for (size_t i = first; i < boneWeights.size(); ++i) {
      // With 20 bones here before, the other's bone 3 becomes 23. This works because all its bind
      // poses were copied, used or not.
      for (uint16_t& bone : boneWeights[i].bones) bone += firstBone;
    }
  }
  if (transform != Matrix4x4::Identity()) {
    TransformVertices(*this, first, transform);
    // The vertices have moved, so each bind pose first undoes that move. Bones then see the
    // vertices where they were before.
    const Matrix4x4 back = transform.inverse();
    for (size_t i = firstBone; i < bindposes.size(); ++i) bindposes[i] = bindposes[i] * back;
  }
}

Bounds MeshData::CalculateBounds() const {
  if (positions.empty()) return {};
  Vector3 low = positions.front(), high = low;
  for (const Vector3 position : positions) {
    low = Vector3::Min(low, position);
    high = Vector3::Max(high, position);
  }
  return Bounds::FromMinMax(low, high);
}

void MeshData::CalculateNormals() {
  // Sized before validating, so that old normals of the wrong length cannot fail the check.
  normals.assign(positions.size(), {});
  Validate();
  for (const std::vector<uint32_t>& indices : subMeshes) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vector3 origin = positions[indices[i]];
      // The cross product is as long as twice the triangle's area, so large triangles weigh more
      // in a shared vertex's normal.
      const Vector3 face = Vector3::Cross(positions[indices[i + 1]] - origin, positions[indices[i + 2]] - origin);
      for (size_t corner = i; corner < i + 3; ++corner) normals[indices[corner]] += face;
    }
  }
  // The sums are areas, which for small triangles are too short for `normalized`.
  for (Vector3& normal : normals) {
    const float length = normal.magnitude();
    // A vertex in no triangle, or only in ones without area, has a zero sum and gets the upward
    // normal.
    normal = length > 0 ? normal / length : Vector3::Up();
  }
}

void MeshData::Validate() const {
  ForEachAttribute([&](const char* name, auto member) {
    const size_t count = (this->*member).size();
    if (count != 0 && count != positions.size())
      Fail("{} has {} entries for {} vertices", name, count, positions.size());
  });
  for (const std::vector<uint32_t>& indices : subMeshes) {
    // The empty test must come first, as an empty range has no maximum.
    if (!indices.empty() && std::ranges::max(indices) >= positions.size()) {
      Fail("a triangle uses vertex {} of {}", std::ranges::max(indices), positions.size());
    }
  }
  for (const BoneWeight& weight : boneWeights) {
    // All four bones count, even those of weight 0, so a mesh with bone weights needs at least one
    // bind pose.
    if (std::ranges::max(weight.bones) >= bindposes.size()) {
      Fail("a vertex uses bone {} of {}", std::ranges::max(weight.bones), bindposes.size());
    }
  }
}

Bytes MeshData::Encode() const {
  ByteWriter writer;
  // Each array is its length and then its raw elements. Decode must read them in this same order.
  WriteArray(writer, positions);
  ForEachAttribute([&](const char*, auto member) { WriteArray(writer, this->*member); });
  WriteArray(writer, bindposes);
  writer.Write<uint32_t>(static_cast<uint32_t>(subMeshes.size()));
  for (const std::vector<uint32_t>& indices : subMeshes) WriteArray(writer, indices);
  return writer.Take();
}

MeshData MeshData::Decode(ByteSpan bytes) {
  ByteReader reader(bytes);
  MeshData data;
  ReadArray(reader, data.positions);
  ForEachAttribute([&](const char*, auto member) { ReadArray(reader, data.*member); });
  ReadArray(reader, data.bindposes);
  // Each stored sub-mesh takes at least the four bytes of its own length.
  data.subMeshes.resize(reader.ReadCount(sizeof(uint32_t)));
  for (std::vector<uint32_t>& indices : data.subMeshes) ReadArray(reader, indices);
  data.Validate();
  return data;
}

}  // namespace kelt
