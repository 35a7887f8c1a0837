#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "assets/asset_callbacks.h"
#include "assets/asset_type.h"
#include "assets/load_priority.h"
#include "platform/base/bytes.h"
#include "platform/base/math/quaternion.h"
#include "platform/base/math/vector.h"

namespace kelt {

class AnimationClip;
class AnimatorController;
class AudioClip;
class Material;
class Shader;
class Texture;
class Transform;

/// How framework code and scripts get assets: typed getters over `AssetMgr`, a priority queue for downloads, and pools
/// of instances. A `type` and a `name` stand for the path "type/name". Main thread only.
///
/// Whatever is loaded holds one reference until it is given back with `Recycle`, unless a getter says otherwise.
class Resourcer {
 public:
  using Text = const std::string&;
  using Parent = const Ref<Transform>&;
  using Instance = const Ref<SceneObject>&;
  using BytesCallback = std::function<void(std::optional<Bytes> bytes)>;
  using TextCallback = std::function<void(const std::string& text, bool success)>;

  static void Step();
  /// Drops the pools, the queued requests, the script index and the shaders. The references are left to `AssetMgr`.
  static void Clear();

  // Assets. Where a callback is optional, giving one makes the load asynchronous and the result empty.

  /// Passes by the priority queue.
  static Ref<Object> GetAsset(Text name, AssetCallback onComplete = nullptr, int uid = kNoUid,
                              bool justDownload = false);
  /// With `unload`, a synchronous load frees the bundle and keeps the texture.
  static Ref<Texture> GetTexture(Text type, Text name, AssetCallback onComplete = nullptr, bool unload = false);
  static void GetTextureAsync(Text type, Text name, AssetCallback onComplete);
  /// These three keep no reference.
  static std::optional<std::string> GetText(Text type, Text name);
  static std::optional<Bytes> GetBytes(Text type, Text name);
  static void GetBytesAsync(Text type, Text name, BytesCallback onCom);
  /// From "animations/type/animation/name"; `animDir` is not used.
  static Ref<AnimationClip> GetAnim(Text type, Text name, Text animDir = {});
  static void GetAnimAsync(Text type, Text name, Text animDir, AssetCallback cb);
  static Ref<AnimatorController> GetController(Text name);
  static void GetController(Text name, std::function<void(Ref<AnimatorController>)> onCom);
  static Ref<AudioClip> GetAudioClip(Text path, std::function<void(Ref<AudioClip>)> onCom = nullptr);
  static Ref<Material> GetMaterial(Text path);
  /// The template itself.
  static Ref<SceneObject> GetMirv(Text type, Text name);
  /// This form and `GetMirvGoAsync` always queue at AsyncLow.
  static int GetMirvAsync(Text type, Text name, AssetCallback onComplete,
                          LoadPriority loadPriority = LoadPriority::AsyncLow);
  static int GetMirvAsync(Text type, Text name, AssetCallback onComplete, int uid, bool isPriorityLoad,
                          LoadPriority loadPriority);
  static int GetMirvGoAsync(Text type, Text name, std::function<void(Ref<SceneObject>, bool)> onComplete,
                            LoadPriority loadPriority = LoadPriority::AsyncLow);
  /// Always empty.
  static std::string GetLocalPath(Text path);

  /// A chunk of a script bundle, found by its file name alone. Each is handed out once until `ClearLuaBytes`. Throws
  /// when two chunks of the bundle have one name.
  static std::optional<Bytes> GetLua(Text abPath, Text name);
  static void ClearLuaBytes();

  static void WarmupShader();
  /// Empty until the warm-up has finished.
  static Ref<Shader> GetShader(Text path);
  static void RefershShader();

  /// Requests run one at a time, and those for one address share a request. A failure answers ("", false).
  static void GetTextAsyncByPath(Text url, TextCallback completeCallback);
  static void StepGetTextAsync();

  static constexpr const char* pathFormat = "{0}/{1}";
  static constexpr const char* pathFormatAim = "animations/{0}{1}/animation/{2}";
  // Kept for scripts; the framework reads none of the four.
  static inline bool useQueueLoad = true;
  static inline int loadFrameDelay = 1;
  static inline float frameDelay = 0;
  static inline std::optional<std::map<std::string, std::string>> aimDirMap;

  // The priority queue.

  /// Returns the request's uid. A bundle that is loaded or on the device does not wait for a slot.
  static int DownloadAssetBundleAsync(Text path, AssetCallback callback, int uid = kNoUid,
                                      LoadPriority loadPriority = LoadPriority::AsyncLow, bool justDownload = false);
  /// How many requests of that priority would get a slot now.
  static int CalcAllocateCanLoadCount(LoadPriority loadPriority);
  /// The bundle opens without a download. Once true, it stays true for the run.
  static bool IsLocalAsset(std::string_view path);
  static int GetUID();
  /// These three drop requests without answering them.
  static void RemoveAsync(int uid);
  static void ClearLoadPriorityQueue(LoadPriority loadPriority);
  static void ClearQueueLoad();
  /// `Step` calls these with the unscaled time: they admit waiting requests, start up to five admitted ones, and free
  /// the slots of those that have run for ten seconds.
  static void StepPriorityLoadBundles(float now);
  static void StepDownloadBundle(float now);
  static void StepProcessTimeOutTask(float now);

  /// The slots of all priorities, and those that are taken.
  static inline int loadingMax = 10;
  static inline int loadCount = 0;

  // Instances: from the path's pool, or else new. Empty when the template cannot be loaded.

  static Ref<SceneObject> _Reuse(Text tag, Text name);
  /// Leaves the instance where it is: one from a pool stays inactive until it gets another parent.
  static Ref<SceneObject> GetPure(Text type, Text name);
  static Ref<SceneObject> Get(Text type, Text name);
  static Ref<SceneObject> Get(Text type, Text name, Vector3 position, Quaternion rotation);
  static Ref<SceneObject> Get(Text type, Text name, Parent parent);
  static Ref<SceneObject> Get(Text type, Text name, Parent parent, Vector3 localPosition, Quaternion localRotation);
  static Ref<SceneObject> Get(Text type, Text name, Parent parent, Vector3 localPosition, Quaternion localRotation,
                              Vector3 localScale);

  /// These return the request's uid, or kNoUid when a pool has answered at once.
  static int GetAsync(Text type, Text name, InstanceCallback onComplete);
  static int GetAsync(Text type, Text name, Parent parent, InstanceCallback onComplete, bool isPriorityLoad = false,
                      LoadPriority loadPriority = LoadPriority::AsyncLow);
  static int GetAsync(Text type, Text name, Parent parent, Vector3 localPosition, Quaternion localRotation,
                      Vector3 localScale, InstanceCallback onComplete, bool isPriorityLoad = false,
                      LoadPriority loadPriority = LoadPriority::AsyncLow);
  static int _ReuseAsync(Text type, Text name, InstanceCallback onComplete, Parent parent, Vector3 localPosition,
                         Quaternion localRotation, Vector3 localScale, bool isPriorityLoad, LoadPriority loadPriority);
  /// Makes up to ten of the instances whose templates have arrived, in one of `instancesFrameDelay * delayRate + 1`
  /// calls.
  static void Instantiate();
  static void ClearQueueInstance();

  /// Plain copies, which hold no reference and have no pool.
  static Ref<SceneObject> Clone(Instance mirv);
  static Ref<SceneObject> Clone(Instance mirv, Vector3 position, Quaternion rotation);
  static Ref<SceneObject> Clone(Instance mirv, Parent parent);
  static Ref<SceneObject> Clone(Instance mirv, Parent parent, Vector3 localPosition, Quaternion localRotation);
  static Ref<SceneObject> Clone(Instance mirv, Parent parent, Vector3 localPosition, Quaternion localRotation,
                                Vector3 localScale);

  /// Pools an instance, or gives its reference back and destroys it. An object that was not made here is never pooled.
  static void Recycle(const Ref<Object>& go, bool canPool = true, bool destroy = true);
  /// After `delay` scaled seconds, unless the object is recycled sooner.
  static void RecycleDelay(const Ref<Object>& go, float delay, bool canPool = true);
  static void timerHandler(float deltaTime);
  /// Gives back references to an asset.
  static void Recycle(Text path);
  static void Recycle(Text path, int num);
  /// Without `full`, only frees the bundle.
  static void Recycle(Text path, bool full);

  /// Records that `go` holds a reference to the asset at `path`. The first record of an object stands.
  static void AddAssetRef(Text path, const Ref<Object>& go);
  static void RemoveAssetRef(const Ref<Object>& go);
  /// Forgets the records, and gives nothing back.
  static void ClearAsset();
  /// Destroys the renderers' own copies of shared materials.
  static void ClearRendererMaterialInstance(const Ref<Object>& go);

  static void AddToPool(const Ref<Object>& go, Text path);
  static Ref<Object> GetForPool(Text path);
  /// Destroys the pool of that path, which must be in lower case.
  static void ClearCache(Text name);
  static void ClearCacheAll();
  /// -1 for a kind that goes by `clearCacheTime`.
  static int GetClearCacheTimeByAssetType(AssetType kind);

  /// The most pools at once; the oldest makes room.
  static inline int maxNum = 128;
  /// The seconds after which an unused pool is destroyed, and the steps between two checks of that.
  static inline std::map<AssetType, int> clearCacheTimeByAssetType = {{AssetType::uiModule, 30}, {AssetType::role, 60}};
  static inline int clearCacheTime = 180;
  static inline int checkCacheFrame = 300;
  static inline int instancesFrameDelay = 1;
  static inline int delayRate = 1;
  static inline int instancesCount = 0;

 private:
  static std::string PathOf(Text type, Text name) { return type + "/" + name; }

  static void DropRequests();

  static void StepInstantiation();
  static void CancelInstantiation(int uid);
  static void DropInstantiations();

  static void StepPoolExpiry();
  static void DropPools();

  static void DropShaders();
};

}  // namespace kelt
