#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/math/vector.h"

namespace kelt {

/// A cube of the world, and the objects in it.
struct RuntimeCube {
  /// Only orders the cubes by distance.
  Vector3 pos;
  /// x * 1000000 + y * 1000 + z of its corner, wrapped to 32 bits.
  int key = 0;
  std::vector<std::string> uuidArray;
};

/// The meshes and materials that one object needs.
struct RuntimeQuorlRes {
  std::string uuid;
  std::optional<std::vector<int16_t>> resIDArray;
};

/// A scene's cut data for the cube streamer, under the names of its JSON document.
struct RuntimeSceneData {
  using CubeTable = std::unordered_map<int, std::shared_ptr<RuntimeCube>>;

  /// Moves the cubes and the records from their arrays into the tables.
  void initDict();
  /// Below the scene folder. None, with a logged error, for an id outside `pathArray`.
  std::optional<std::string> GetPath(int resID) const;
  std::shared_ptr<RuntimeQuorlRes> GetRuntimeQuorlResByUUID(const std::string& uuid) const;
  std::optional<std::vector<int16_t>> GetResIDArrayByUUID(const std::string& uuid) const;

  // The cutting tool's bounds, which the streamer does not read.
  int minArrayIndexX = 0, maxArrayIndexX = 0;
  int minArrayIndexY = 0, maxArrayIndexY = 0;
  int minArrayIndexZ = 0, maxArrayIndexZ = 0;
  std::vector<std::shared_ptr<RuntimeCube>> cubeList;
  CubeTable cubeDict;
  std::vector<std::string> pathArray;
  std::vector<std::shared_ptr<RuntimeQuorlRes>> runtimeQuorlResArray;
  std::unordered_map<std::string, std::shared_ptr<RuntimeQuorlRes>> uuid2RuntimeQuorlRes;
};

}  // namespace kelt
