/*
 * Builds a `MeshData` from a glTF mesh and, if wanted, a skin. `ReadGltfMesh` reads the bind poses
 * first, as they decide whether bone weights are read at all. Each primitive then becomes a mesh
 * of its own, checked and given normals if it has none, and is appended to the result as a
 * sub-mesh. Attributes pass through `ReadAttribute`, whose converters bring them from glTF's space
 * to ours.
 */
#include "platform/gltf/gltf_meshes.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <numeric>

#include "platform/gltf/gltf_file.h"

namespace kelt {
namespace {

// Empty when the primitive lacks the attribute.
template <class Convert>
auto ReadAttribute(const GltfFile& file, const tinygltf::Primitive& primitive, const char* name, int width,
                   Convert convert) {
  // `decltype` only asks for the converter's return type; nothing is called with the null pointer.
  std::vector<decltype(convert(nullptr))> values;
  if (const auto found = primitive.attributes.find(name); found != primitive.attributes.end()) {
    const std::vector<double> numbers = file.ReadNumbers(found->second, width);
    for (size_t i = 0; i < numbers.size(); i += width) values.push_back(convert(&numbers[i]));
  }
  return values;
}

// glTF counts v from the top.
Vector2 ToUv(const double* v) { return {float(v[0]), 1 - float(v[1])}; }
// Turning x round also reverses cross products. The bitangent is the cross product of normal and
// tangent times w, so w changes sign to keep it in place.
Vector4 ToTangent(const double* v) { return {-float(v[0]), float(v[1]), float(v[2]), -float(v[3])}; }
std::array<double, 4> ToFour(const double* v) { return {v[0], v[1], v[2], v[3]}; }

// Colours may have three or four numbers, and `ReadNumbers` insists on the right width, so it is
// looked up first. Without alpha they are opaque.
std::vector<Color32> ReadColors(const GltfFile& file, const tinygltf::Primitive& primitive) {
  const auto found = primitive.attributes.find("COLOR_0");
  const bool hasAlpha = found != primitive.attributes.end() && file.WidthOf(found->second) == 4;
  return ReadAttribute(file, primitive, "COLOR_0", hasAlpha ? 4 : 3, [&](const double* c) {
    return Color32::From({float(c[0]), float(c[1]), float(c[2]), hasAlpha ? float(c[3]) : 1});
  });
}

// Scales the four weights of each vertex to a sum of 1: (1, 1, 0, 0) becomes (0.5, 0.5, 0, 0). A
// vertex whose weights do not add up to more than 0 keeps the defaults of `BoneWeight`.
std::vector<BoneWeight> ReadBoneWeights(const GltfFile& file, const tinygltf::Primitive& primitive) {
  const auto joints = ReadAttribute(file, primitive, "JOINTS_0", 4, ToFour);
  const auto weights = ReadAttribute(file, primitive, "WEIGHTS_0", 4, ToFour);
  // Also catches a primitive that has only one of the two attributes.
  if (joints.size() != weights.size()) Fail("its joints and weights differ in number");
  std::vector<BoneWeight> result(joints.size());
  for (size_t vertex = 0; vertex < result.size(); ++vertex) {
    const double sum = std::accumulate(weights[vertex].begin(), weights[vertex].end(), 0.0);
    for (int i = 0; i < 4 && sum > 0; ++i) {
      result[vertex].weights[i] = float(weights[vertex][i] / sum);
      // The joint of an unused slot is not copied, as files may hold any number there. The clamp
      // keeps the cast within uint16_t.
      if (weights[vertex][i] != 0)
        result[vertex].bones[i] = uint16_t(std::clamp<double>(joints[vertex][i], 0, UINT16_MAX));
    }
  }
  return result;
}

// Clockwise, where glTF's run the other way.
std::vector<uint32_t> ReadTriangles(const GltfFile& file, const tinygltf::Primitive& primitive, size_t vertexCount) {
  // Without indices the vertices are used in order: 0, 1, 2 and so on.
  std::vector<uint32_t> corners(vertexCount);
  std::iota(corners.begin(), corners.end(), 0);
  if (primitive.indices >= 0) {
    corners.clear();
    for (const double index : file.ReadNumbers(primitive.indices, 1)) {
      corners.push_back(uint32_t(std::clamp<double>(index, 0, UINT32_MAX)));
    }
  }
  const int mode = primitive.mode;
  // Relies on list, strip and fan having consecutive numbers in glTF.
  if (mode < TINYGLTF_MODE_TRIANGLES || mode > TINYGLTF_MODE_TRIANGLE_FAN) Fail("only triangles are supported");
  std::vector<uint32_t> triangles;
  // Written as `i + 2 <` because `size() - 2` would wrap round for fewer than two corners. Corners
  // left over at the end make no triangle.
  for (size_t i = 0; i + 2 < corners.size(); i += mode == TINYGLTF_MODE_TRIANGLES ? 3 : 1) {
    // Every second triangle of a strip already runs the other way, so it is not turned again.
    // Corners 0, 1, 2, 3 give (0, 2, 1) and (1, 2, 3) as a strip, (0, 2, 1) and (0, 3, 2) as a
    // fan.
    const size_t turned = mode == TINYGLTF_MODE_TRIANGLE_STRIP ? i % 2 : 0;
    triangles.insert(triangles.end(), {corners[mode == TINYGLTF_MODE_TRIANGLE_FAN ? 0 : i], corners[i + 2 - turned],
                                       corners[i + 1 + turned]});
  }
  return triangles;
}

// One matrix for each joint, in the same order. More matrices than joints are accepted, fewer are
// not; a skin without any leaves each pose as `Matrix4x4` starts out.
std::vector<Matrix4x4> ReadBindposes(const GltfFile& file, const tinygltf::Skin& skin) {
  std::vector<Matrix4x4> bindposes(skin.joints.size());
  if (skin.inverseBindMatrices < 0) return bindposes;
  const std::vector<double> numbers = file.ReadNumbers(skin.inverseBindMatrices, 16);
  if (numbers.size() < bindposes.size() * 16) Fail("its skin has fewer bind matrices than joints");
  for (size_t i = 0; i < bindposes.size(); ++i) bindposes[i] = GltfMatrix(&numbers[i * 16]);
  return bindposes;
}

MeshData ReadPrimitive(const GltfFile& file, const tinygltf::Primitive& primitive,
                       const std::vector<Matrix4x4>& bindposes) {
  MeshData data;
  data.positions = ReadAttribute(file, primitive, "POSITION", 3, GltfVector);
  data.normals = ReadAttribute(file, primitive, "NORMAL", 3, GltfVector);
  data.tangents = ReadAttribute(file, primitive, "TANGENT", 4, ToTangent);
  data.colors = ReadColors(file, primitive);
  data.uv = ReadAttribute(file, primitive, "TEXCOORD_0", 2, ToUv);
  data.uv2 = ReadAttribute(file, primitive, "TEXCOORD_1", 2, ToUv);
  // Joints and weights in the file are passed over when the mesh is read without a skin.
  if (!bindposes.empty()) data.boneWeights = ReadBoneWeights(file, primitive);
  data.bindposes = bindposes;
  // Positions have to be read by now, since their number stands in for a missing index list.
  data.subMeshes = {ReadTriangles(file, primitive, data.positions.size())};
  data.Validate();
  if (data.normals.empty()) data.CalculateNormals();
  return data;
}

}  // namespace

MeshData ReadGltfMesh(const GltfFile& file, int mesh, int skin) {
  const tinygltf::Mesh& source = ElementOf(file.model().meshes, mesh, "mesh");
  try {
    std::vector<Matrix4x4> bindposes;
    if (skin >= 0) bindposes = ReadBindposes(file, ElementOf(file.model().skins, skin, "skin"));
    MeshData data;
    for (const tinygltf::Primitive& primitive : source.primitives) {
      MeshData piece = ReadPrimitive(file, primitive, bindposes);
      // The pieces share one skeleton, so their bones are not to be joined.
      piece.bindposes.clear();
      // Each primitive gets its own sub-mesh, even if its material is the same as another's,
      // because the importer lists materials by primitive.
      data.subMeshes.emplace_back();
      data.AppendSubMesh(piece, 0, {});
    }
    // Moved only after the loop, as each primitive reads these poses.
    data.bindposes = std::move(bindposes);
    return data;
  } catch (const Error& error) {
    Fail("mesh {}: {}", mesh, error.what());
  }
}

}  // namespace kelt
