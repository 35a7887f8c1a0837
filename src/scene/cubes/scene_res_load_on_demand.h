#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "assets/asset_callbacks.h"
#include "platform/world/component.h"
#include "scene/cubes/runtime_scene_data.h"

namespace kelt {

class Camera;
class MeshFilter;
class MeshRenderer;

enum class ResUpdateState { None = 1, StartLoadSceneCutData, WaitingLoadSceneCutData, EndLoadSceneCutData };
/// The two distance stages are never entered.
enum class ECalcCubeListStage {
  None,
  StartCalcCameraViewRange,
  StartCalcDistanceRange,
  StartDistanceSort,
  StartDownload
};

/// The cube streamer: shows a scene's mesh objects only while they are near the hero, and loads their meshes and
/// materials only for that time. It needs `AssetConst::isSeparate`.
///
/// Scripts call `SetTrsHero` and `OnSceneStart`. All the state is static and open to them; a component in the scene
/// only drives it, and ends the scene when it is destroyed. Main thread only.
class SceneResLoadOnDemand final : public Component {
 public:
  using Uuid = const std::string&;
  template <class T>
  using ByUuid = std::unordered_map<std::string, Ref<T>>;

  /// Indexes and hides the mesh objects, and has the cut data loaded.
  static void OnSceneStart();
  /// Cancels and releases everything. It may be called again.
  static void OnSceneEnd();

  static void SetTrsHero(Ref<Transform> trs) { trsHero = std::move(trs); }
  static Ref<Transform> GetTrsHero() { return trsHero; }
  static void SetIsCheck(bool flag) { isCheck = flag; }
  static bool GetIsCheck() { return isCheck; }
  static void SetResUpdateState(ResUpdateState state) { resUpdateState = state; }
  static void SetCalcListStatus(ECalcCubeListStage stage) { eCalcCubeListStage = stage; }
  static void StartUpdateCubeList() { eCalcCubeListStage = ECalcCubeListStage::StartCalcCameraViewRange; }
  static std::shared_ptr<RuntimeSceneData> GetRuntimeSceneData() { return runtimeSceneData; }

  // The index. A uuid is the root's place in `nodeNames`, then "_" and the child's place for each level: "0_3_1".

  /// Without `isRuntime`, as a cutting tool sees the scene: inactive objects are left out, and nothing is hidden.
  static void InitUuid2ObjDictionary(bool isRuntime);
  static void CalcUUID(Transform& root, Uuid index, bool isRuntime);

  // The cut data.

  static void CheckResUpdateState();
  static void StartLoadSceneCutData();
  static void EndLoadSceneCutData(const Ref<Object>& asset, bool isSuccess);

  // Streaming.

  /// Every sixth call starts a recompute if the hero has moved, and shows the objects that are ready.
  static void CheckUpdateCubeListState();
  /// A recompute finds the cubes in one call, and makes the requests in the next.
  static void CheckCalcCubeListStage();
  static void Get3D9Grid(Vector3 pos, const RuntimeSceneData::CubeTable& cubeArray3D);
  /// Works out what the visible cubes need, and hides the objects that have left them.
  static void StartLoopLastestCubeList();
  static void StartDownloadOrLoad();
  static void CheckRefreshOnResLoaded();
  static bool isLoadedSucc(const RuntimeQuorlRes* record);
  static void RefreshByUUID(Uuid uuid);

  /// The nearest multiple of `cubeSize`, with halves going down; towards zero for a negative value.
  static int FloorToIndex(float x);
  static int ThreeD2index(int x, int y, int z, int size);
  static std::tuple<int, int, int> Index2ThreeD(int i, int size);

  // Paths.

  static std::string GetFullPathByActiveScene();
  static std::string GetPathByCurScene();
  static std::string GetNameByCurScene();
  /// These two are empty outside the editor.
  static std::string GetCubePathBySceneInBuildAssetBundle(const std::string& scene_name);
  static std::string GetCubePathForDebugBySceneInBuildAssetBundle(const std::string& scene_name);
  static std::string GetScenePathFromStreamingAssets(const std::string& scene_name);
  static std::string GetScenePathFromLocalCacheURI(const std::string& scene_name);
  static std::string GetPathToParentByRecursion(const Ref<Transform>& trs);

  /// The objects whose trees are indexed.
  static inline std::vector<std::string> nodeNames = {"Scene", "Effect", "Animation"};
  static inline float max_hero_delta_pos = 3;
  static inline int cubeSize = 10;
  /// The cubes to either side of the hero's, and more for single axes.
  static inline int viewGrid = 90;
  static inline int viewGridAddX = 0, viewGridAddY = 0, viewGridAddZ = 0;
  static std::string _sceneDir;

  static inline bool isFirstOpenScene = false;
  static inline bool isCheck = false;
  static inline Ref<Camera> mainCamera;
  static inline Ref<Transform> trsHero;
  static inline Vector3 lastestHeroPos;
  static inline int frameIndex = 0;
  static inline ResUpdateState resUpdateState = ResUpdateState::None;
  static inline ECalcCubeListStage eCalcCubeListStage = ECalcCubeListStage::None;

  static inline ByUuid<SceneObject> uuid2ObjDictionary;
  static inline ByUuid<MeshRenderer> uuid2MeshRenderDictionary;
  static inline ByUuid<MeshFilter> uuid2MeshFilterDictionary;

  static inline std::shared_ptr<RuntimeSceneData> runtimeSceneData;
  static inline int asyncUid = kNoUid;
  static inline std::string curScenCutDataPath;

  // Nearest first, and without repeats.
  static inline std::vector<std::shared_ptr<RuntimeCube>> visiableCubeList;
  static inline std::vector<std::string> curUuidList, lastUuidList;
  static inline std::vector<int> curDownloadOrLoadPathList, lastDownloadOrLoadPathList;
  static inline std::vector<int> notMoreNeedDownloadOrLoadPathList;

  // By resource id: the loaded assets, and the pending requests.
  static inline std::unordered_map<int, Ref<Object>> hadDownLoadOrLoadPathList;
  static inline std::unordered_map<int, int> resID2AsyncUID;
  /// The requests that have been answered.
  static inline int countDownLoadForRefresh = 0;

  // Kept for scripts; the streamer reads none of these.
  static inline Vector3 cameraDir, cubeDir;
  static inline int startRefreshIndex = 0, endRefreshIndex = 0, stepRefresh = 1;
  static inline int AdditionOffsetX = 1, AdditionOffsetZ = 1;
  static inline std::string indexx;

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override { OnSceneEnd(); }

  static void ClearIndex();
  static void ReleaseCutData();
  static std::shared_ptr<RuntimeQuorlRes> RecordOf(Uuid uuid);
  static std::optional<std::string> ResourcePath(int resID);
  static void Request(int resID);
  /// False when the resource was neither pending nor loaded.
  static bool Release(int resID);
  static void ApplyResource(Uuid uuid, const Ref<Object>& asset);

  static inline bool holdsCutData_ = false;
};

}  // namespace kelt
