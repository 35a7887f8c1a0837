/*
 * Streams the objects of a cut file in and out around `tagObj`. LoadFile sorts the records into
 * grid cells once; after that, each update starts the cells near the target and counts down the
 * loaded ones, which expire when their time is not renewed. An object loads its materials first,
 * then its instance, and reports to the cell that started it. Objects can lie in several cells and
 * share assets, so `cellCount` and `refcnt` decide when an object is recycled and when pending
 * requests are cancelled.
 */
#include "scene/chunks/auto_load_scene.h"

#include <algorithm>

#include "app/logger.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/gfx/renderers/renderer.h"
#include "platform/world/content/asset.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

constexpr const char* kTemplateFolder = "mirvs";

/// An instance that went before its streamer, with its parent or its scene, still holds its template.
void RecycleInstance(const Ref<SceneObject>& instance) {
  instance ? Resourcer::Recycle(instance, false) : Resourcer::RemoveAssetRef(instance);
}

void ReleaseMaterials(mirvInfo& item) {
  // Emptying the list first makes a second call release nothing, so UnloadMaterials and
  // RecycleItem can both come here.
  for (const std::string& path : std::exchange(item.heldMaterials, {})) AssetMgr::instance().UnLoadAsset(path, 1);
}

Ref<Transform> ParentFor(const mirvInfo& item, const SceneObject& instance) {
  const Ref<SceneObject> parent = item.parentPath.empty() ? nullptr : SceneObject::Find(item.parentPath);
  // A parent inside the instance itself is refused, since it would make the hierarchy a loop.
  return parent && !parent->transform().IsChildOf(instance.transform()) ? &parent->transform() : nullptr;
}

}  // namespace

void AutoLoadScene::AssetBundleInfo::Clear() {
  refcnt = 0;
  for (const int uid : std::exchange(pendingUids, {})) Resourcer::RemoveAsync(uid);
}

void AutoLoadScene::Update() { _isLoadFile ? UpdateMirv() : LoadFile(); }

void AutoLoadScene::OnDestroy() {
  // Requests are cancelled before the objects go. This leaves counts at 0, so the first drop in
  // UpdateSceneItemRef removes the entry and later ones find none.
  for (auto& [path, info] : _abCache) info.Clear();
  for (auto& [cell, chunk] : quorlCacheSet) Expire(chunk);
}

void AutoLoadScene::LoadFile() {
  if (!file || file == rejectedFile_) return;
  std::vector<CutObject> records;
  try {
    // The whole file is read before any item is added, so a failure leaves no partial state. The
    // rejected file is remembered to avoid trying it again each frame.
    records = ReadCutFile(file->bytes());
  } catch (const Error& error) {
    rejectedFile_ = file;
    return Logger::LogError("[AutoLoadScene] LoadFile: cannot read {}: {}", file->name(), error.what());
  }
  for (CutObject& record : records) {
    const auto cells = std::move(record.globalRect);
    mirvInfo& item = items_.emplace_back(std::move(record));
    // Cells and pending callbacks keep pointers to the items, so elements of `items_` must not
    // move. An object that spans three cells is listed in all three.
    for (const auto& [x, z] : cells) GetMirvInfo(x, z).push_back(&item);
  }
  _isLoadFile = true;
}

void AutoLoadScene::UpdateMirv() {
  // Without a target nothing loads and nothing expires.
  if (!tagObj) return;
  tagPos = tagObj->transform().position();
  // Runs before the countdown, so that cells in range get their time back first.
  StepUpdateRoleNineSquareGridMirv();
  StepUpdateAssetRef();
}

void AutoLoadScene::StepUpdateRoleNineSquareGridMirv() {
  const int shift = Clamp(compressLengh, 0, 31);
  // Cells are 2^shift units wide. With a shift of 4, x = 35.7 gives 35 >> 4 = 2, and x = -0.5
  // gives -1 >> 4 = -1, so cells stay equally wide across zero.
  const int64_t centreX = FloorToInt(tagPos.x) >> shift, centreZ = FloorToInt(tagPos.z) >> shift;
  bool isComplete = true;
  for (const std::vector<int>& row : direction) {
    for (size_t i = 0; i + 1 < row.size(); ++i) {
      QuorlChunk& chunk = GetQuorlInfo(centreX + row[i], centreZ + row[i + 1]);
      InitMirv(GetMirvInfo(centreX + row[i], centreZ + row[i + 1]), chunk);
      // InitMirv has already run for this cell, so an unfinished cell does not hold back the start
      // of the others.
      isComplete = isComplete && chunk.loadedCount >= chunk.totalLoad;
    }
  }
  if (!isComplete || dying()) return;
  // The callback is taken out before it runs, so it fires once and may set a successor.
  if (const auto callback = std::exchange(curChunkCallback, nullptr)) Guarded(callback);
}

void AutoLoadScene::test() {
  // Starts all cells of the file, wherever the target is.
  for (const auto& [cell, list] : mirvSet) InitMirv(list, GetQuorlInfo(cell.first, cell.second));
}

// A cell that is in use only gets its time back.
void AutoLoadScene::InitMirv(const Items& list, QuorlChunk& chunk) {
  chunk.liveFrame = maxLiveFrameCount;
  if (!chunk.quorlList.empty() || list.empty()) return;
  // Set before loading, together with the total, because answers can come at once. With three
  // items, an immediate first answer gives 1 of 3 and the cell stays in Downloading, where the
  // countdown passes over it.
  chunk.State = ChunkState::Downloading;
  chunk.totalLoad = static_cast<int>(list.size());
  chunk.loadedCount = 0;
  for (mirvInfo* item : list) {
    if (dying()) return;
    chunk.quorlList.push_back(item);
    ++item->cellCount;
    // An object already started by a neighbouring cell counts as done here, even if it is still
    // loading.
    item->isAdd ? CountDone(chunk) : LoadItem(*item, chunk);
  }
}

void AutoLoadScene::CountDone(QuorlChunk& chunk) {
  if (++chunk.loadedCount >= chunk.totalLoad) chunk.State = ChunkState::Cache;
}

void AutoLoadScene::LoadItem(mirvInfo& item, QuorlChunk& chunk) {
  item.isAdd = true;
  // Counted from the start, so that recycling another object cannot cancel what this one waits for.
  ++_abCache[item.asset].refcnt;
  for (const RendererData& renderer : item.rendererDatas) ++_abCache[renderer.matPath].refcnt;

  // With no materials, no answer would ever start the object itself.
  if (item.rendererDatas.empty()) DownloadMaterialComplete(item, chunk);
  for (const RendererData& renderer : item.rendererDatas) {
    if (!dying()) LoadMaterial(renderer.matPath, item, chunk);
  }
}

void AutoLoadScene::LoadMaterial(const std::string& path, mirvInfo& item, QuorlChunk& chunk) {
  if (AssetMgr::instance().GetAssetInfoInCache(path)) {
    item.heldMaterials.push_back(path);
    return ProcessMaterial(chunk, item);
  }
  const int uid = Resourcer::GetUID();
  // Registered before the request, so that an answer arriving within the call finds its id to
  // erase.
  _abCache[path].pendingUids.insert(uid);
  const auto onAnswer = [self = Ref(this), path, uid, &item, &chunk](const Ref<Object>&, bool success) {
    // Another requester's callback may have destroyed the streamer, too late to hold this answer back.
    if (!self) return success ? Resourcer::Recycle(path) : void();
    self->_abCache[path].pendingUids.erase(uid);
    if (success) item.heldMaterials.push_back(path);
    self->ProcessMaterial(chunk, item);
  };
  Resourcer::DownloadAssetBundleAsync(path, onAnswer, uid, LoadPriority::Scene);
}

void AutoLoadScene::ProcessMaterial(QuorlChunk& chunk, mirvInfo& item) {
  // Failed materials count too, so a missing one does not block the object. With three materials,
  // the third answer starts the instance.
  if (++item.loadedCount >= std::ssize(item.rendererDatas)) DownloadMaterialComplete(item, chunk);
}

void AutoLoadScene::DownloadMaterialComplete(mirvInfo& item, QuorlChunk& chunk) {
  // Reset for the next time this item is loaded after being recycled.
  item.loadedCount = 0;
  // The folder is passed separately: "mirvs/tree" becomes "tree".
  const std::string name = text::ReplaceAll(item.asset, "mirvs/", "");
  if (AssetMgr::instance().CheckAssetCache(text::ToLower(item.asset))) {
    DownloadAssetCallBack(Resourcer::Get(kTemplateFolder, name), item, chunk);
  } else {
    RequestInstance(name, item, chunk);
  }
}

void AutoLoadScene::RequestInstance(const std::string& name, mirvInfo& item, QuorlChunk& chunk) {
  const auto onAnswer = [self = Ref(this), &item, &chunk](const Ref<SceneObject>& instance) {
    if (!self) return RecycleInstance(instance);
    // If the answer comes inside GetAsync, no id is stored yet and this erases kNoUid, which does
    // nothing.
    self->_abCache[item.asset].pendingUids.erase(std::exchange(item.templateRequest, kNoUid));
    self->DownloadAssetCallBack(instance, item, chunk);
  };
  const int doneBefore = chunk.loadedCount;
  const int uid = Resourcer::GetAsync(kTemplateFolder, name, nullptr, onAnswer, false, LoadPriority::Scene);
  if (uid == kNoUid) {
    Logger::LogError(
        "[AutoLoadScene] DownloadMaterialComplete: {} not in _assetDictionary, but get cache quorl from pooler, "
        "check!!!",
        item.asset);
  } else if (chunk.loadedCount == doneBefore) {
    _abCache[item.asset].pendingUids.insert(item.templateRequest = uid);
  }
}

void AutoLoadScene::DownloadAssetCallBack(const Ref<SceneObject>& instance, mirvInfo& item, QuorlChunk& chunk) {
  if (dying()) return RecycleInstance(instance);
  if (instance) {
    Guarded([&] { _CreateQuorl(item, instance); });
  } else {
    Log::Error("[AutoLoadScene] DownloadAssetCallBack: obj is null, item.asset = {},check!!!", item.asset);
  }
  // A missing instance counts as well; otherwise the cell would never reach Cache and never
  // expire.
  CountDone(chunk);
}

void AutoLoadScene::_CreateQuorl(mirvInfo& item, const Ref<SceneObject>& instance) {
  // Recorded before the setup below, so an error during setup still leaves the instance known to
  // RecycleItem.
  item.instanceObject = instance;
  ab_refSet.try_emplace(instance, &item);

  const Ref<Transform> parent = ParentFor(item, *instance);
  instance->SetActive(item.active);
  instance->SetName(item.goName);
  // The parent comes before the placement, because the scale is local to it.
  instance->transform().SetParent(parent);
  Transform& transform = instance->transform();
  transform.SetPosition(item.pos);
  transform.SetEulerAngles(item.rot);
  transform.SetLocalScale(item.sca);

  const std::vector<Ref<Renderer>> renderers = instance->GetComponentsInChildren<Renderer>();
  // Renderers and records are paired by index; surplus ones on either side are ignored.
  for (size_t i = 0; i < std::min(renderers.size(), item.rendererDatas.size()); ++i) {
    renderers[i]->lightmapIndex = item.rendererDatas[i].lightmapIndex;
    renderers[i]->lightmapScaleOffset = item.rendererDatas[i].lightmapScaleIffset.V4();
  }
}

void AutoLoadScene::StepUpdateAssetRef() {
  for (auto& [cell, chunk] : quorlCacheSet) {
    if (chunk.State != ChunkState::Cache) continue;
    // With a limit of 3, a cell in range is set to 3 and drops to 2 in the same update. Once out
    // of range it drops to 1, then to 0 and expires. The lower bound keeps the count from going
    // negative.
    chunk.liveFrame = std::max(chunk.liveFrame, 1) - 1;
    if (chunk.liveFrame == 0) Expire(chunk);
  }
}

void AutoLoadScene::Expire(QuorlChunk& chunk) {
  // The cell is reset before its items are recycled, so it can be filled afresh later. An item
  // shared with another cell in use survives, as its count stays above 0.
  for (mirvInfo* item : std::exchange(chunk, {}).quorlList) {
    if (--item->cellCount == 0) RecycleItem(*item);
  }
}

void AutoLoadScene::RecycleItem(mirvInfo& item) {
  item.isAdd = false;
  const Ref<SceneObject> instance = std::exchange(item.instanceObject, nullptr);
  ab_refSet.erase(instance);
  RecycleInstance(instance);
  ReleaseMaterials(item);
  UpdateSceneItemRef(item.asset);
  for (const RendererData& renderer : item.rendererDatas) UpdateSceneItemRef(renderer.matPath);
}

void AutoLoadScene::UpdateSceneItemRef(const std::string& path) {
  const auto found = _abCache.find(path);
  // If two objects share a material, recycling the first lowers the count to 1 and leaves its
  // requests alone; the second brings it to 0 and cancels them.
  if (found != _abCache.end() && --found->second.refcnt <= 0) _abCache.extract(found).mapped().Clear();
}

void AutoLoadScene::UnloadMaterials(const Ref<SceneObject>& instance) {
  // Lets a caller that knows just the instance release its materials early. The entry is removed,
  // so a repeated call does nothing.
  if (const auto entry = ab_refSet.extract(instance)) ReleaseMaterials(*entry.mapped());
}

}  // namespace kelt
