// Showing and hiding objects runs their hooks, and logging runs its listeners. Either may be a script that changes the
// streamer's lists, so no loop that does so walks one of them directly.

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "app/logger.h"
#include "assets/resourcer.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/gfx/renderers/mesh_filter.h"
#include "platform/gfx/renderers/mesh_renderer.h"
#include "platform/world/scene_object.h"
#include "scene/cubes/cube_neighbourhood.h"
#include "scene/cubes/scene_res_load_on_demand.h"

namespace kelt {
namespace {

constexpr int kFramesBetweenChecks = 6;

template <class Map>
typename Map::mapped_type ValueAt(const Map& map, const typename Map::key_type& key) {
  // The value is returned as a copy, so the caller's reference does not depend on the map entry,
  // which a hook may erase.
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

template <class T>
std::vector<T> Without(std::vector<T> list, const std::unordered_set<T>& unwanted) {
  // Keeps the order of what remains, and works on its own copy of the list.
  std::erase_if(list, [&](const T& element) { return unwanted.contains(element); });
  return list;
}

void SortByDistance(std::vector<std::shared_ptr<RuntimeCube>>& cubes, Vector3 from) {
  // The squared distance gives the same order without a root. The key settles ties, because the
  // cubes come from a hash table in no fixed order. The cubes must not be null.
  std::ranges::sort(cubes, {}, [from](const std::shared_ptr<RuntimeCube>& cube) {
    // fmin drops a NaN, which would break the order.
    return std::pair(std::fmin((cube->pos - from).sqrMagnitude(), std::numeric_limits<float>::max()), cube->key);
  });
}

}  // namespace

void SceneResLoadOnDemand::CheckUpdateCubeListState() {
  // `frameIndex` runs from 0 to 5: five calls only raise it, and the sixth finds 5 and does the
  // work.
  if (frameIndex < kFramesBetweenChecks - 1) {
    ++frameIndex;
    return;
  }
  frameIndex = 0;
  // Relies on Update having checked that there is a hero.
  const Vector3 position = trsHero->position();
  // Measured from the place of the last recompute, not of the last check, so slow movement adds
  // up. With a limit of 3 and one unit per check, the distances 1, 2 and 3 do nothing and 4 starts
  // a recompute.
  if (isFirstOpenScene || Vector3::Distance(position, lastestHeroPos) > max_hero_delta_pos) {
    isFirstOpenScene = false;
    lastestHeroPos = position;
    StartUpdateCubeList();
  }
  // Runs even when the hero stands still, because resources requested earlier may have arrived
  // since the last check.
  CheckRefreshOnResLoaded();
}

void SceneResLoadOnDemand::CheckCalcCubeListStage() {
  if (eCalcCubeListStage == ECalcCubeListStage::StartCalcCameraViewRange) {
    // The stage is kept, so a recompute asked for too early waits here until the cut data and the
    // hero are there.
    if (!runtimeSceneData || !trsHero) return;
    Get3D9Grid(trsHero->position(), runtimeSceneData->cubeDict);
    eCalcCubeListStage = ECalcCubeListStage::StartDownload;
  } else if (eCalcCubeListStage == ECalcCubeListStage::StartDownload) {
    StartDownloadOrLoad();
    eCalcCubeListStage = ECalcCubeListStage::None;
  }
}

void SceneResLoadOnDemand::Get3D9Grid(Vector3 pos, const RuntimeSceneData::CubeTable& cubeArray3D) {
  // 64 bits wide, so that adding the extra reach of an axis cannot overflow.
  const int64_t reach = viewGrid;
  const CubeNeighbourhood neighbourhood({FloorToIndex(pos.x), FloorToIndex(pos.y), FloorToIndex(pos.z)},
                                        {reach + viewGridAddX, reach + viewGridAddY, reach + viewGridAddZ}, cubeSize);
  visiableCubeList.clear();
  // Goes through the scene's cubes rather than the positions in reach. With 90 cubes to either
  // side there are 181 per axis, or nearly six million positions, most of which need not hold a
  // cube.
  for (const auto& [key, cube] : cubeArray3D) {
    if (cube && neighbourhood.Contains(key)) visiableCubeList.push_back(cube);
  }
  SortByDistance(visiableCubeList, trsHero ? trsHero->position() : pos);
}

void SceneResLoadOnDemand::StartLoopLastestCubeList() {
  curUuidList.clear();
  curDownloadOrLoadPathList.clear();
  std::unordered_set<std::string> uuids;
  std::unordered_set<int> resIDs;
  for (const std::shared_ptr<RuntimeCube>& cube : visiableCubeList) {
    if (!cube) continue;
    for (Uuid uuid : cube->uuidArray) {
      // An object listed by several cubes counts once, at its nearest cube, since the cubes are
      // sorted by distance.
      if (!uuids.insert(uuid).second) continue;
      // Added before the record is looked up: an object without one requests nothing, but still
      // counts as near and is not hidden below.
      curUuidList.push_back(uuid);
      const std::shared_ptr<RuntimeQuorlRes> record = RecordOf(uuid);
      if (!record || !record->resIDArray) continue;
      for (const int resID : *record->resIDArray) {
        if (resIDs.insert(resID).second) curDownloadOrLoadPathList.push_back(resID);
      }
    }
  }

  // The exchange stores the new list and hands over the old one, from which the ids still needed
  // are removed. With 4, 7, 9 before and 7, 9, 12 now, only 4 is left to release.
  notMoreNeedDownloadOrLoadPathList =
      Without(std::exchange(lastDownloadOrLoadPathList, curDownloadOrLoadPathList), resIDs);
  for (Uuid uuid : Without(std::exchange(lastUuidList, curUuidList), uuids)) {
    if (const Ref<SceneObject> object = ValueAt(uuid2ObjDictionary, uuid)) object->SetActive(false);
  }
}

void SceneResLoadOnDemand::StartDownloadOrLoad() {
  // Has to come first: it fills both lists used below, and hides the departed objects before their
  // resources are released.
  StartLoopLastestCubeList();
  for (const int resID : std::vector(curDownloadOrLoadPathList)) {
    // An id whose request failed is in neither map, so the next recompute that needs it asks
    // again.
    if (!resID2AsyncUID.contains(resID) && !hadDownLoadOrLoadPathList.contains(resID)) Request(resID);
  }
  for (const int resID : std::vector(notMoreNeedDownloadOrLoadPathList)) {
    if (!Release(resID)) Logger::LogError("resID {}  这里有错误 ", resID);
  }
}

std::optional<std::string> SceneResLoadOnDemand::ResourcePath(int resID) {
  const std::optional<std::string> path = runtimeSceneData ? runtimeSceneData->GetPath(resID) : std::nullopt;
  return path ? std::optional(_sceneDir + *path) : std::nullopt;
}

void SceneResLoadOnDemand::Request(int resID) {
  const std::optional<std::string> path = ResourcePath(resID);
  if (!path) return;
  // Recorded before the request, because the callback takes a missing entry to mean that the
  // request was cancelled.
  const int uid = resID2AsyncUID[resID] = Resourcer::GetUID();
  // The path is captured by value, so an unwanted answer can still be recycled after the cut data
  // is gone.
  const auto onAnswer = [resID, path](const Ref<Object>& asset, bool success) {
    if (countDownLoadForRefresh < std::numeric_limits<int>::max()) ++countDownLoadForRefresh;
    const bool isWanted = resID2AsyncUID.erase(resID) > 0;
    if (success && isWanted) hadDownLoadOrLoadPathList[resID] = asset;
    // Cancelled by another requester's callback, too late to hold this answer back.
    if (success && !isWanted) Resourcer::Recycle(*path);
  };
  Resourcer::DownloadAssetBundleAsync(*path, onAnswer, uid, LoadPriority::Scene);
}

bool SceneResLoadOnDemand::Release(int resID) {
  // The entry leaves the map before the cancellation, so an answer that still gets through finds
  // itself unwanted. Nothing is loaded yet, hence nothing to recycle.
  if (const auto pending = resID2AsyncUID.extract(resID)) {
    Resourcer::RemoveAsync(pending.mapped());
    return true;
  }
  if (hadDownLoadOrLoadPathList.erase(resID) == 0) return false;
  if (const std::optional<std::string> path = ResourcePath(resID)) Resourcer::Recycle(*path);
  return true;
}

void SceneResLoadOnDemand::CheckRefreshOnResLoaded() {
  // The uuids are collected first, because showing an object runs hooks that may change the cubes.
  // One shared by two cubes can be listed twice; RefreshByUUID skips it the second time, as it is
  // then active.
  std::vector<std::string> ready;
  for (const std::shared_ptr<RuntimeCube>& cube : visiableCubeList) {
    if (!cube) continue;
    for (Uuid uuid : cube->uuidArray) {
      const Ref<SceneObject> object = ValueAt(uuid2ObjDictionary, uuid);
      if (object && !object->activeSelf() && isLoadedSucc(RecordOf(uuid).get())) ready.push_back(uuid);
    }
  }
  for (Uuid uuid : ready) RefreshByUUID(uuid);
}

// An empty array counts as loaded at once, while a missing array never does. One failed resource
// keeps the object hidden.
bool SceneResLoadOnDemand::isLoadedSucc(const RuntimeQuorlRes* record) {
  return record && record->resIDArray &&
         std::ranges::all_of(*record->resIDArray, [](int resID) { return hadDownLoadOrLoadPathList.contains(resID); });
}

void SceneResLoadOnDemand::RefreshByUUID(Uuid uuid) {
  const Ref<SceneObject> object = ValueAt(uuid2ObjDictionary, uuid);
  if (!object || object->activeSelf()) return;
  // The shared pointer keeps the record alive through the loop, even if a log listener drops the
  // cut data.
  const std::shared_ptr<RuntimeQuorlRes> record = RecordOf(uuid);
  if (!record) return Log::Error("{}", uuid);
  for (const int resID : record->resIDArray.value_or(std::vector<int16_t>())) {
    ApplyResource(uuid, ValueAt(hadDownLoadOrLoadPathList, resID));
  }
  // Shown only after its resources are applied. The object is tested again because logging on the
  // way may have run a script that destroyed it.
  if (object) object->SetActive(true);
}

void SceneResLoadOnDemand::ApplyResource(Uuid uuid, const Ref<Object>& asset) {
  // The record does not say what an id stands for, so the asset's type decides: what is not a
  // material is handled as a mesh.
  if (const Ref<Material> material = asset.As<Material>()) {
    if (const Ref<MeshRenderer> renderer = ValueAt(uuid2MeshRenderDictionary, uuid)) {
      renderer->SetSharedMaterial(material);
    }
  } else if (const Ref<MeshFilter> filter = ValueAt(uuid2MeshFilterDictionary, uuid)) {
    filter->SetSharedMesh(asset.As<Mesh>());
  } else {
    Logger::LogError("SceneResLoadOnDemand.RefreshByUUID() no MeshFilter on uuid:{}", uuid);
  }
}

int SceneResLoadOnDemand::FloorToIndex(float x) {
  const float size = static_cast<float>(cubeSize);
  // With a size of 10, 17 leaves 7 and goes up to 20, 15 leaves 5 and goes down to 10, and -17
  // leaves -7 and gives -10. The result is a coordinate, not a count of cubes.
  const float remainder = std::fmod(x, size);
  return TruncateToInt(remainder > static_cast<float>(cubeSize / 2) ? x + (size - remainder) : x - remainder);
}

int SceneResLoadOnDemand::ThreeD2index(int x, int y, int z, int size) {
  // Unsigned arithmetic wraps where signed would overflow. With a size of 1000, (1, 2, 3) gives
  // 1002003, the same form as `RuntimeCube::key`.
  const auto wrapping = static_cast<uint32_t>(size);
  return static_cast<int>(z + wrapping * (y + x * wrapping));
}

std::tuple<int, int, int> SceneResLoadOnDemand::Index2ThreeD(int i, int size) {
  if (size <= 0) Fail("SceneResLoadOnDemand.Index2ThreeD() needs a size above 0");
  // Undoes ThreeD2index for coordinates from 0 to size - 1: 1002003 gives (1, 2, 3) again. Outside
  // that range it may not, as (0, 1, -1) becomes 999 and returns as (0, 0, 999).
  return {i / size / size, i / size % size, i % size};
}

}  // namespace kelt
