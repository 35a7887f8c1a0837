#pragma once

#include <cstdint>

namespace kelt {

/// Where meshes put their arrays. The shader prelude has the same numbers.
enum VertexAttribute : uint32_t {
  kPositionAttribute,
  kNormalAttribute,
  kTangentAttribute,
  kColorAttribute,
  kUvAttribute,
  kUv2Attribute,
  kBoneIndexAttribute,
  kBoneWeightAttribute,
};

}  // namespace kelt
