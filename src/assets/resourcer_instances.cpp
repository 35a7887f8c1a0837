#include <deque>

#include "app/logger.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/world/scene_object.h"
#include "render/behaviours/effect_node_control.h"

namespace kelt {
namespace {

constexpr int kInstancesPerPass = 10;

struct Placement {
  Ref<Transform> parent;
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale;
};

/// An instance to be made. It holds the reference that its template's load took.
struct QueuedInstance {
  std::string path;
  InstanceCallback onComplete;
  Placement placement;
  int uid = kNoUid;
  Ref<Object> mirv = nullptr;
};

std::deque<QueuedInstance> _queueInstancesInfos;

// Creating, enabling and moving an object run its hooks, which may destroy it.

Ref<SceneObject> Place(const Ref<SceneObject>& instance, const Placement& placement) {
  if (instance) instance->transform().SetParent(placement.parent, false);
  if (!instance) return nullptr;
  Transform& transform = instance->transform();
  transform.SetLocalPosition(placement.localPosition);
  transform.SetLocalRotation(placement.localRotation);
  transform.SetLocalScale(placement.localScale);
  return instance;
}

Ref<SceneObject> PlaceInWorld(const Ref<SceneObject>& instance, Vector3 position, Quaternion rotation) {
  if (!instance) return nullptr;
  Transform& transform = instance->transform();
  transform.SetPosition(position);
  transform.SetRotation(rotation);
  transform.SetParent(nullptr);
  return instance;
}

void RemoveFromName(const Ref<SceneObject>& instance, std::string_view mark) {
  if (instance) instance->SetName(text::ReplaceAll(instance->name(), mark, ""));
}

/// The instance takes over the reference of the template's load; without one, that is given back.
Ref<SceneObject> MakeTracked(const Ref<Object>& mirv, const std::string& path) {
  const Ref<SceneObject> instance = Resourcer::Clone(mirv.As<SceneObject>());
  if (instance) {
    Resourcer::AddAssetRef(path, instance);
  } else {
    Resourcer::Recycle(path);
  }
  return instance;
}

void Deliver(const QueuedInstance& request) {
  Ref<SceneObject> instance;
  if (request.mirv) {
    instance = Place(MakeTracked(request.mirv, request.path), request.placement);
    if (!instance) {
      Logger::LogError("[Resourcer] Instantiate: go is null, {} cannot be instantiate, check!!!", request.path);
    }
  }
  if (request.onComplete) request.onComplete(instance);
}

void Cancel(const QueuedInstance& request) {
  // A template that is gone took its references with it.
  if (request.mirv) Resourcer::Recycle(request.path);
}

void _effectLoadCompleteDel(const Ref<SceneObject>& instance) {
  if (instance) instance->GetOrAddComponent<EffectNodeControl>();
}

}  // namespace

Ref<SceneObject> Resourcer::_Reuse(Text tag, Text name) {
  const std::string path = PathOf(text::ToLower(tag), name);
  if (const Ref<SceneObject> pooled = GetForPool(path).As<SceneObject>()) return pooled;
  const Ref<Object> mirv = GetAsset(path);
  if (AssetMgr::instance().IsRefused(path)) return nullptr;
  const Ref<SceneObject> instance = MakeTracked(mirv, path);
  RemoveFromName(instance, "_PC");
  return instance;
}

Ref<SceneObject> Resourcer::GetPure(Text type, Text name) { return _Reuse(type, name); }
Ref<SceneObject> Resourcer::Get(Text type, Text name) { return Get(type, name, Vector3(), Quaternion()); }

Ref<SceneObject> Resourcer::Get(Text type, Text name, Vector3 position, Quaternion rotation) {
  return PlaceInWorld(_Reuse(type, name), position, rotation);
}

Ref<SceneObject> Resourcer::Get(Text type, Text name, Parent parent) {
  return Get(type, name, parent, Vector3(), Quaternion());
}

Ref<SceneObject> Resourcer::Get(Text type, Text name, Parent parent, Vector3 localPosition, Quaternion localRotation) {
  return Get(type, name, parent, localPosition, localRotation, Vector3::One());
}

Ref<SceneObject> Resourcer::Get(Text type, Text name, Parent parent, Vector3 localPosition, Quaternion localRotation,
                                Vector3 localScale) {
  return Place(_Reuse(type, name), {parent, localPosition, localRotation, localScale});
}

int Resourcer::GetAsync(Text type, Text name, InstanceCallback onComplete) {
  return GetAsync(type, name, nullptr, std::move(onComplete));
}

int Resourcer::GetAsync(Text type, Text name, Parent parent, InstanceCallback onComplete, bool isPriorityLoad,
                        LoadPriority loadPriority) {
  return GetAsync(type, name, parent, Vector3(), Quaternion(), Vector3::One(), std::move(onComplete), isPriorityLoad,
                  loadPriority);
}

int Resourcer::GetAsync(Text type, Text name, Parent parent, Vector3 localPosition, Quaternion localRotation,
                        Vector3 localScale, InstanceCallback onComplete, bool isPriorityLoad,
                        LoadPriority loadPriority) {
  if (type == "Effect/SkillEffect") {
    onComplete = [first = std::move(onComplete)](const Ref<SceneObject>& instance) {
      if (first) first(instance);
      _effectLoadCompleteDel(instance);
    };
  }
  return _ReuseAsync(type, name, std::move(onComplete), parent, localPosition, localRotation, localScale,
                     isPriorityLoad, loadPriority);
}

int Resourcer::_ReuseAsync(Text type, Text name, InstanceCallback onComplete, Parent parent, Vector3 localPosition,
                           Quaternion localRotation, Vector3 localScale, bool isPriorityLoad,
                           LoadPriority loadPriority) {
  QueuedInstance request{PathOf(type, name), std::move(onComplete), {parent, localPosition, localRotation, localScale}};
  if (const Ref<SceneObject> pooled = GetForPool(request.path).As<SceneObject>()) {
    Place(pooled, request.placement);
    if (request.onComplete) request.onComplete(pooled);
    return kNoUid;
  }

  const int uid = request.uid = GetUID();
  auto onTemplate = [request = std::move(request), isPriorityLoad](Ref<Object> mirv, bool success) mutable {
    if (mirv) {
      request.mirv = mirv;
      _queueInstancesInfos.insert(isPriorityLoad ? _queueInstancesInfos.begin() : _queueInstancesInfos.end(),
                                  std::move(request));
      return;
    }
    if (success) Recycle(request.path);
    if (request.onComplete) request.onComplete(nullptr);
  };
  return GetMirvAsync(type, name, std::move(onTemplate), uid, isPriorityLoad, loadPriority);
}

void Resourcer::StepInstantiation() {
  if (!_queueInstancesInfos.empty()) Instantiate();
}

void Resourcer::Instantiate() {
  if (int64_t{instancesCount} < int64_t{instancesFrameDelay} * delayRate) {
    ++instancesCount;
    return;
  }
  instancesCount = 0;
  for (int i = 0; i < kInstancesPerPass && !_queueInstancesInfos.empty(); ++i) {
    const QueuedInstance request = std::move(_queueInstancesInfos.front());
    _queueInstancesInfos.pop_front();
    Guarded([&] { Deliver(request); });
  }
}

void Resourcer::CancelInstantiation(int uid) {
  for (auto request = _queueInstancesInfos.begin(); request != _queueInstancesInfos.end();) {
    if (request->uid != uid) {
      ++request;
      continue;
    }
    Cancel(*request);
    request = _queueInstancesInfos.erase(request);
  }
}

void Resourcer::ClearQueueInstance() {
  for (const QueuedInstance& request : std::exchange(_queueInstancesInfos, {})) Cancel(request);
}

void Resourcer::DropInstantiations() { _queueInstancesInfos.clear(); }

Ref<SceneObject> Resourcer::Clone(Instance mirv) {
  const Ref<SceneObject> instance = kelt::Instantiate(mirv);
  RemoveFromName(instance, "(Clone)");
  return instance;
}

Ref<SceneObject> Resourcer::Clone(Instance mirv, Vector3 position, Quaternion rotation) {
  return PlaceInWorld(Clone(mirv), position, rotation);
}

Ref<SceneObject> Resourcer::Clone(Instance mirv, Parent parent) { return Clone(mirv, parent, Vector3(), Quaternion()); }

Ref<SceneObject> Resourcer::Clone(Instance mirv, Parent parent, Vector3 localPosition, Quaternion localRotation) {
  return Clone(mirv, parent, localPosition, localRotation, Vector3::One());
}

Ref<SceneObject> Resourcer::Clone(Instance mirv, Parent parent, Vector3 localPosition, Quaternion localRotation,
                                  Vector3 localScale) {
  return Place(Clone(mirv), {parent, localPosition, localRotation, localScale});
}

}  // namespace kelt
