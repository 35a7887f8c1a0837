/*
 * Loads assets by path through AssetMgr and casts them to the type asked for, so an asset of
 * another type comes out empty. The getters differ in what they give back: those that only read
 * text or bytes return the reference, while several that hand out the asset free just its bundle.
 * Templates requested asynchronously go through the priority queue instead. Step and Clear drive
 * the queue, the timers, the instances and the pools that the class also keeps.
 */
#include "assets/resourcer.h"

#include "assets/asset_mgr.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/base/time.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/textures/texture.h"
#include "platform/media/audio/audio_clip.h"
#include "platform/world/content/asset.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// For type "hero" and name "run" this gives "animations/hero/animation/run".
std::string AnimPath(const std::string& type, const std::string& name) {
  return "animations/" + type + "/animation/" + name;
}

/// Keeps the asset and frees its bundle.
template <class T>
Ref<T> LoadAndDropBundle(const std::string& path) {
  const Ref<Object> asset = Resourcer::GetAsset(path);
  // Runs even when the load came back empty. The reference to the asset stays with the caller, to
  // be given back with Recycle.
  AssetMgr::instance().UnLoadAssetBundle(path);
  return asset.As<T>();
}

// No value means that the asset is missing or is no text asset; an empty text asset still gives a
// value.
std::optional<Bytes> BytesOf(const Ref<Object>& asset) {
  const Ref<TextAsset> text = asset.As<TextAsset>();
  return text ? std::optional(text->bytes()) : std::nullopt;
}

}  // namespace

void Resourcer::Step() {
  const float now = Time::unscaledTime();
  StepGetTextAsync();
  // Scaled time, so delayed recycling follows the time scale, while the queue below runs on
  // unscaled time.
  timerHandler(Time::deltaTime());
  // Admitting comes before starting, so a request admitted now can start in the same step. Slots
  // freed by the time-out check after them serve the next step.
  StepPriorityLoadBundles(now);
  StepDownloadBundle(now);
  StepProcessTimeOutTask(now);
  StepInstantiation();
  StepPoolExpiry();
}

void Resourcer::Clear() {
  DropPools();
  DropRequests();
  DropInstantiations();
  ClearLuaBytes();
  DropShaders();
  ClearAsset();
}

Ref<Object> Resourcer::GetAsset(Text name, AssetCallback onComplete, int uid, bool justDownload) {
  // Without a callback, `uid` and `justDownload` have no effect.
  if (!onComplete) return AssetMgr::instance().GetAsset(name);
  AssetMgr::instance().GetAssetAsync(name, AssetType::def, std::move(onComplete), nullptr, false, uid, justDownload);
  return nullptr;
}

Ref<Texture> Resourcer::GetTexture(Text type, Text name, AssetCallback onComplete, bool unload) {
  // With a callback, `unload` is ignored; GetTextureAsync is the form that frees the bundle
  // afterwards.
  if (unload && !onComplete) return LoadAndDropBundle<Texture>(PathOf(type, name));
  return GetAsset(PathOf(type, name), std::move(onComplete)).As<Texture>();
}

void Resourcer::GetTextureAsync(Text type, Text name, AssetCallback onComplete) {
  const std::string path = PathOf(type, name);
  GetAsset(path, [path, onComplete = std::move(onComplete)](Ref<Object> asset, bool success) {
    AssetMgr::instance().UnLoadAssetBundle(path);
    if (onComplete) onComplete(asset, success);
  });
}

std::optional<std::string> Resourcer::GetText(Text type, Text name) {
  const std::string path = PathOf(type, name);
  std::optional<std::string> text;
  if (const Ref<TextAsset> asset = GetAsset(path).As<TextAsset>()) text = asset->text();
  // The text has been copied out by now, so the reference can go. A path that AssetMgr refuses is
  // left alone.
  if (!AssetMgr::instance().IsRefused(path)) Recycle(path);
  return text;
}

std::optional<Bytes> Resourcer::GetBytes(Text type, Text name) {
  const std::string path = PathOf(type, name);
  std::optional<Bytes> bytes = BytesOf(GetAsset(path));
  if (!AssetMgr::instance().IsRefused(path)) Recycle(path);
  return bytes;
}

void Resourcer::GetBytesAsync(Text type, Text name, BytesCallback onCom) {
  const std::string path = PathOf(type, name);
  GetAsset(path, [path, onCom = std::move(onCom)](Ref<Object> asset, bool success) {
    std::optional<Bytes> bytes = BytesOf(asset);
    // Only a successful load is given back. The callback runs either way, and gets no value when
    // there are no bytes.
    if (success) Recycle(path);
    if (onCom) onCom(std::move(bytes));
  });
}

Ref<AnimationClip> Resourcer::GetAnim(Text type, Text name, Text) {
  return LoadAndDropBundle<AnimationClip>(AnimPath(type, name));
}

void Resourcer::GetAnimAsync(Text type, Text name, Text, AssetCallback cb) {
  // Unlike GetAnim, this does not free the bundle when the load is done.
  GetAsset(AnimPath(type, name), std::move(cb));
}

Ref<AnimatorController> Resourcer::GetController(Text name) { return LoadAndDropBundle<AnimatorController>(name); }

void Resourcer::GetController(Text name, std::function<void(Ref<AnimatorController>)> onCom) {
  // Capturing `name` copies the string, which the callback needs after the caller's own string may
  // be gone.
  GetAsset(name, [name, onCom = std::move(onCom)](Ref<Object> asset, bool) {
    AssetMgr::instance().UnLoadAssetBundle(name);
    if (onCom) onCom(asset.As<AnimatorController>());
  });
}

Ref<AudioClip> Resourcer::GetAudioClip(Text path, std::function<void(Ref<AudioClip>)> onCom) {
  if (!onCom) return LoadAndDropBundle<AudioClip>(path);
  GetAsset(path, [path, onCom = std::move(onCom)](Ref<Object> asset, bool) {
    // Needs no check, because an empty callback took the synchronous way above. Here the callback
    // runs before the bundle is freed, whereas GetController frees it first.
    onCom(asset.As<AudioClip>());
    AssetMgr::instance().UnLoadAssetBundle(path);
  });
  return nullptr;
}

Ref<Material> Resourcer::GetMaterial(Text path) { return LoadAndDropBundle<Material>(path); }

Ref<SceneObject> Resourcer::GetMirv(Text type, Text name) { return GetAsset(PathOf(type, name)).As<SceneObject>(); }

int Resourcer::GetMirvAsync(Text type, Text name, AssetCallback onComplete, LoadPriority) {
  return GetMirvAsync(type, name, std::move(onComplete), kNoUid, false, LoadPriority::AsyncLow);
}

int Resourcer::GetMirvAsync(Text type, Text name, AssetCallback onComplete, int uid, bool isPriorityLoad,
                            LoadPriority loadPriority) {
  // `isPriorityLoad` wins over `loadPriority`: a request passed as AsyncLow with true is queued as
  // AsyncHigh.
  return DownloadAssetBundleAsync(PathOf(type, name), std::move(onComplete), uid,
                                  isPriorityLoad ? LoadPriority::AsyncHigh : loadPriority);
}

int Resourcer::GetMirvGoAsync(Text type, Text name, std::function<void(Ref<SceneObject>, bool)> onComplete,
                              LoadPriority) {
  return GetMirvAsync(type, name, [onComplete = std::move(onComplete)](Ref<Object> asset, bool success) {
    // The object can be empty while `success` is true, when the asset that arrived is of another
    // type.
    if (onComplete) onComplete(asset.As<SceneObject>(), success);
  });
}

std::string Resourcer::GetLocalPath(Text) { return {}; }

// The 1 has to stay an int. A bool would pick the overload below, which calls this one again when
// `full` is true, without end.
void Resourcer::Recycle(Text path) { Recycle(path, 1); }
void Resourcer::Recycle(Text path, int num) { AssetMgr::instance().UnLoadAsset(path, num); }

void Resourcer::Recycle(Text path, bool full) {
  if (full) {
    Recycle(path);
  } else {
    AssetMgr::instance().UnLoadAssetBundle(path);
  }
}

}  // namespace kelt
