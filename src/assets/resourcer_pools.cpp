#include <algorithm>
#include <ranges>
#include <unordered_map>
#include <vector>

#include "app/engine.h"
#include "app/logger.h"
#include "assets/asset_const.h"
#include "assets/resourcer.h"
#include "platform/base/ordered_map.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/gfx/renderers/renderer.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

constexpr Vector3 kPoolPosition = {0, -10000, 0};

/// The idle instances of one path, oldest first. Each holds one reference to the path's asset.
struct PoolObjInfo {
  AssetType assetType = AssetType::def;
  std::vector<Ref<Object>> objs;
  double cacheUseTime = 0;
};

struct DelayDestroyInfo {
  float delay = 0;
  bool canPool = true;
};

/// By lower-cased path, oldest first.
OrderedMap<std::string, PoolObjInfo> _pooler;
Ref<SceneObject> _quorlPool;
int _checkCacheFrameCount = 0;
/// The path that each instance, live or pooled, was made from.
std::unordered_map<Ref<Object>, std::string> _assets;
OrderedMap<Ref<Object>, DelayDestroyInfo> _delayDestroy;

PoolObjInfo* FindPool(const std::string& key) {
  const auto found = _pooler.find(key);
  return found == _pooler.end() ? nullptr : &found->second;
}

Transform& PoolRoot() {
  if (!_quorlPool) {
    _quorlPool = SceneObject::Create("_quorlPool");
    _quorlPool->SetActive(false);
    _quorlPool->KeepAcrossScenes();
    _quorlPool->transform().SetPosition(kPoolPosition);
  }
  return _quorlPool->transform();
}

bool HasExpired(const PoolObjInfo& pool, double now) {
  const int ownLimit = Resourcer::GetClearCacheTimeByAssetType(pool.assetType);
  return now - pool.cacheUseTime > (ownLimit == -1 ? Resourcer::clearCacheTime : ownLimit);
}

/// Destroys the pools for which `isDue` holds, newest first.
template <class Predicate>
void ClearPools(Predicate isDue) {
  std::vector<std::string> keys;
  for (const auto& [key, pool] : _pooler | std::views::reverse) {
    if (isDue(pool)) keys.push_back(key);
  }
  for (const std::string& key : keys) Resourcer::ClearCache(key);
}

void CheckCacheUse() {
  ClearPools([now = Time::realtimeSinceStartup()](const PoolObjInfo& pool) { return HasExpired(pool, now); });
}

}  // namespace

void Resourcer::Recycle(const Ref<Object>& go, bool canPool, bool destroy) {
  if (Engine::isQuitting()) return;
  _delayDestroy.erase(go);
  // An instance that was destroyed first, with its parent or its scene, still has a reference to give back.
  if (!canPool || !go) {
    RemoveAssetRef(go);
    if (destroy) Destroy(go);
  } else if (const auto record = _assets.find(go); record != _assets.end()) {
    AddToPool(go, record->second);
  } else {
    Destroy(go);
  }
}

void Resourcer::RecycleDelay(const Ref<Object>& go, float delay, bool canPool) {
  if (go) _delayDestroy.try_emplace(go, delay, canPool);
}

void Resourcer::timerHandler(float deltaTime) {
  std::vector<Ref<Object>> due;
  for (auto& [go, schedule] : _delayDestroy | std::views::reverse) {
    schedule.delay -= deltaTime;
    if (schedule.delay <= 0) due.push_back(go);
  }
  for (const Ref<Object>& go : due) {
    // The hooks of one object may have recycled the next.
    const auto schedule = _delayDestroy.find(go);
    if (schedule == _delayDestroy.end() || schedule->second.delay > 0) continue;
    const bool canPool = schedule->second.canPool;
    _delayDestroy.erase(schedule);
    Recycle(go, canPool);
  }
}

void Resourcer::AddAssetRef(Text path, const Ref<Object>& go) {
  if (go) _assets.try_emplace(go, path);
}

void Resourcer::RemoveAssetRef(const Ref<Object>& go) {
  const auto record = _assets.extract(go);
  if (!record) return;
  // Left in its pool, the object would give its reference back a second time.
  if (PoolObjInfo* pool = FindPool(text::ToLower(record.mapped()))) std::erase(pool->objs, go);
  Recycle(record.mapped());
  ClearRendererMaterialInstance(go);
}

void Resourcer::ClearAsset() { _assets.clear(); }

void Resourcer::ClearRendererMaterialInstance(const Ref<Object>& go) {
  const Ref<SceneObject> root = go.As<SceneObject>();
  if (!root) return;
  for (const Ref<Renderer>& renderer : root->GetComponentsInChildren<Renderer>(true)) {
    for (const Ref<Material>& material : renderer->sharedMaterials()) {
      if (material && text::Contains(material->name(), "Instance")) Destroy(material);
    }
  }
}

void Resourcer::AddToPool(const Ref<Object>& go, Text path) {
  if (!go) return;
  const std::string key = text::ToLower(path);
  if (!_pooler.contains(key)) {
    if (!_pooler.empty() && std::ssize(_pooler) >= maxNum) ClearCache(std::string(_pooler.begin()->first));
    _pooler[key].assetType = AssetConst::GetAssetType(key);
  }

  PoolObjInfo& pool = _pooler[key];
  if (std::ranges::find(pool.objs, go) == pool.objs.end()) {
    pool.objs.push_back(go);
    pool.cacheUseTime = Time::realtimeSinceStartup();
  } else {
    Logger::LogError("AddToPool Exists go={}", go->ToString());
  }
  if (const Ref<SceneObject> instance = go.As<SceneObject>()) instance->transform().SetParent(&PoolRoot());
}

Ref<Object> Resourcer::GetForPool(Text path) {
  const std::string key = text::ToLower(path);
  PoolObjInfo* pool = FindPool(key);
  if (!pool || pool->objs.empty()) return nullptr;
  pool->cacheUseTime = Time::realtimeSinceStartup();

  while (!pool->objs.empty()) {
    const Ref<Object> go = std::move(pool->objs.back());
    pool->objs.pop_back();
    if (!go) {
      _assets.erase(go);
      Recycle(key);
      continue;
    }
    if (const Ref<SceneObject> instance = go.As<SceneObject>(); instance && text::Contains(key, "gui/")) {
      instance->SetActive(false);
      if (instance) instance->SetActive(true);
    }
    return go;
  }
  return nullptr;
}

void Resourcer::ClearCache(Text name) {
  PoolObjInfo* pool = FindPool(name);
  if (!pool) return;
  const std::vector<Ref<Object>> instances = std::move(pool->objs);
  _pooler.erase(name);
  for (const Ref<Object>& go : instances | std::views::reverse) {
    _assets.erase(go);
    ClearRendererMaterialInstance(go);
    Destroy(go);
  }
  if (!instances.empty()) Recycle(name, static_cast<int>(instances.size()));
}

void Resourcer::ClearCacheAll() {
  const auto scheduled = std::exchange(_delayDestroy, {});
  for (const auto& [go, schedule] : scheduled | std::views::reverse) Recycle(go, false);
  ClearPools([](const PoolObjInfo&) { return true; });
}

int Resourcer::GetClearCacheTimeByAssetType(AssetType kind) {
  const auto found = clearCacheTimeByAssetType.find(kind);
  return found == clearCacheTimeByAssetType.end() ? -1 : found->second;
}

void Resourcer::StepPoolExpiry() {
  if (_pooler.empty() || ++_checkCacheFrameCount < checkCacheFrame) return;
  _checkCacheFrameCount = 0;
  CheckCacheUse();
}

void Resourcer::DropPools() {
  Destroy(std::exchange(_quorlPool, nullptr));
  _pooler.clear();
}

}  // namespace kelt
