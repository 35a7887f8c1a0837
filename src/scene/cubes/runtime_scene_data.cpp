/*
 * Turns the arrays of a scene's cut data into tables and looks up paths by resource id and records
 * by uuid; initDict has to run before the uuid lookups can find what the arrays hold.
 */
#include "scene/cubes/runtime_scene_data.h"

#include <utility>

#include "app/logger.h"

namespace kelt {

void RuntimeSceneData::initDict() {
  // Taking the array leaves it empty, so a second call adds nothing. If a key repeats, the first
  // cube stays.
  for (const auto& cube : std::exchange(cubeList, {})) {
    if (cube) cubeDict.try_emplace(cube->key, cube);
  }
  for (const auto& record : std::exchange(runtimeQuorlResArray, {})) {
    if (record) uuid2RuntimeQuorlRes.try_emplace(record->uuid, record);
  }
}

std::optional<std::string> RuntimeSceneData::GetPath(int resID) const {
  if (resID >= 0 && resID < std::ssize(pathArray)) return pathArray[resID];
  Logger::LogError("RuntimeSceneData.GetPath() there is no resID:{}", resID);
  return std::nullopt;
}

std::shared_ptr<RuntimeQuorlRes> RuntimeSceneData::GetRuntimeQuorlResByUUID(const std::string& uuid) const {
  const auto found = uuid2RuntimeQuorlRes.find(uuid);
  return found == uuid2RuntimeQuorlRes.end() ? nullptr : found->second;
}

std::optional<std::vector<int16_t>> RuntimeSceneData::GetResIDArrayByUUID(const std::string& uuid) const {
  // An unknown uuid and a record without an array both give no value.
  const auto record = GetRuntimeQuorlResByUUID(uuid);
  return record ? record->resIDArray : std::nullopt;
}

}  // namespace kelt
