/*
 * Drives the streamer over a scene's life: it indexes and hides the mesh objects, has the cut data
 * loaded, and releases what was loaded at the end. OnSceneStart builds the index and then only
 * sets a state. The next Update turns that state into a request, and a good answer moves it on,
 * after which updates run the recompute steps while a hero is set. The state is static, so
 * OnSceneEnd has to come between two starts; otherwise the data still held makes
 * EndLoadSceneCutData refuse the new data.
 */
#include "scene/cubes/scene_res_load_on_demand.h"

#include <algorithm>

#include "app/logger.h"
#include "assets/asset_const.h"
#include "assets/resourcer.h"
#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/renderers/mesh_filter.h"
#include "platform/gfx/renderers/mesh_renderer.h"
#include "platform/reflect/stored_fields.h"
#include "platform/world/content/asset.h"
#include "platform/world/content/scenes.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

/// Objects whose names begin like this, in any case, are always there.
constexpr std::string_view kUnstreamedPrefixes[] = {"terr", "water", "npc", "fx"};

// CalcUUID stops at a node that fails this, so its whole subtree stays visible and out of the
// index. The "Anim" test respects case and spares a node without a parent, which lets the root
// "Animation" be walked.
bool IsStreamed(const Transform& node) {
  if (node.name().starts_with("Anim") && node.parent()) return false;
  const std::string name = text::ToLower(node.name());
  return std::ranges::none_of(kUnstreamedPrefixes, [&](std::string_view prefix) { return name.starts_with(prefix); });
}

std::shared_ptr<RuntimeSceneData> ParseCutData(const Ref<TextAsset>& asset) {
  std::shared_ptr<RuntimeSceneData> data;
  if (asset) Guarded([&] { data = reflect::ReadJson<std::shared_ptr<RuntimeSceneData>>(Json::Parse(asset->text())); });
  return data;
}

std::string EditorCutDataPath(const std::string& scene, std::string_view variant) {
  return Application::isEditor() ? fmt::format("Assets/Scenes/{0}/{0}{1}_data.bytes", scene, variant) : "";
}

// No separator is put between `_sceneDir` and the scene, so `_sceneDir` has to end with its own.
std::string SceneBundleFile(const std::string& root, const std::string& scene) {
  return fmt::format("{0}{1}{2}/{2}{3}", root, SceneResLoadOnDemand::_sceneDir, scene, AssetConst::BUNDLE_EXTENSION);
}

}  // namespace

std::string SceneResLoadOnDemand::_sceneDir = AssetConst::GetAssetDir(AssetType::scene);

void SceneResLoadOnDemand::Start() { mainCamera = Camera::main(); }

void SceneResLoadOnDemand::Update() {
  CheckResUpdateState();
  if (!isCheck || !trsHero) return;
  // This may start a recompute, and the next call then finds the cubes in the same update. The
  // requests follow one update later.
  CheckUpdateCubeListState();
  CheckCalcCubeListStage();
}

void SceneResLoadOnDemand::OnSceneStart() {
  isFirstOpenScene = true;
  Logger::LogWarning("OnSceneStart  {}", GetNameByCurScene());
  curUuidList.clear();
  lastUuidList.clear();
  // The cut data is not there yet after a proper scene end, so every streamed object with a
  // renderer is hidden, whether or not it will have a record.
  InitUuid2ObjDictionary(true);
  resUpdateState = ResUpdateState::StartLoadSceneCutData;
}

void SceneResLoadOnDemand::OnSceneEnd() {
  isFirstOpenScene = false;
  Logger::LogWarning("OnSceneEnd  {}", GetNameByCurScene());
  // Release erases the entry it is given, so taking the first one each time empties the map. Both
  // loops must run while `runtimeSceneData` is still set, because Release gets the path to recycle
  // from it.
  isCheck = false;
  while (!resID2AsyncUID.empty()) Release(resID2AsyncUID.begin()->first);
  while (!hadDownLoadOrLoadPathList.empty()) Release(hadDownLoadOrLoadPathList.begin()->first);
  ReleaseCutData();

  trsHero = nullptr;
  lastestHeroPos = {};
  ClearIndex();
  curUuidList.clear();
  lastUuidList.clear();
  lastDownloadOrLoadPathList.clear();
  runtimeSceneData = nullptr;
  visiableCubeList.clear();
  resUpdateState = ResUpdateState::None;
}

void SceneResLoadOnDemand::ClearIndex() {
  uuid2ObjDictionary.clear();
  uuid2MeshRenderDictionary.clear();
  uuid2MeshFilterDictionary.clear();
}

void SceneResLoadOnDemand::InitUuid2ObjDictionary(bool isRuntime) {
  ClearIndex();
  // The number is the place in `nodeNames`, not a count of the roots found: without an "Effect"
  // object, "Animation" still gets "2".
  for (size_t i = 0; i < nodeNames.size(); ++i) {
    if (const Ref<SceneObject> root = SceneObject::Find(nodeNames[i])) {
      CalcUUID(root->transform(), std::to_string(i), isRuntime);
    }
  }
}

void SceneResLoadOnDemand::CalcUUID(Transform& root, Uuid index, bool isRuntime) {
  SceneObject& object = root.owner();
  if (!IsStreamed(root) || (!isRuntime && !object.activeSelf())) return;
  const Ref<MeshRenderer> renderer = object.GetComponent<MeshRenderer>();
  // Once the cut data is known, an object with a renderer but no record could never be shown
  // again. It is left visible, and its children are not visited.
  if (renderer && isRuntime && runtimeSceneData && !RecordOf(index)) return;

  // Before hiding, whose hooks may change the tree.
  const std::vector<Ref<Transform>> children = root.children();
  if (renderer) uuid2ObjDictionary[index] = &object;
  if (isRuntime) {
    if (const Ref<MeshFilter> filter = object.GetComponent<MeshFilter>()) uuid2MeshFilterDictionary[index] = filter;
    if (renderer) {
      uuid2MeshRenderDictionary[index] = renderer;
      object.SetActive(false);
    }
  }
  // Skipped children still use up their number, so the uuids of their siblings do not shift. A
  // hook run by the hiding above may have destroyed a child, hence the check.
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i]) CalcUUID(*children[i], fmt::format("{}_{}", index, i), isRuntime);
  }
}

void SceneResLoadOnDemand::CheckResUpdateState() {
  if (resUpdateState == ResUpdateState::EndLoadSceneCutData) {
    isCheck = true;
  } else if (resUpdateState == ResUpdateState::StartLoadSceneCutData) {
    // Set before the request, so that an answer arriving within the call is not overwritten, and
    // so that the next update does not ask again.
    resUpdateState = ResUpdateState::WaitingLoadSceneCutData;
    StartLoadSceneCutData();
  }
}

void SceneResLoadOnDemand::StartLoadSceneCutData() {
  // Drops the earlier request or asset first, since only one path and one request id are
  // remembered.
  ReleaseCutData();
  const std::string scene = GetNameByCurScene();
  const std::string path = curScenCutDataPath = _sceneDir + scene + "/" + scene + AssetConst::sceneCutFileNameAppend;
  // Stored before the request is made, so that the callback's reset to `kNoUid` comes last even if
  // the answer is immediate.
  asyncUid = Resourcer::GetUID();
  const auto onAnswer = [](const Ref<Object>& asset, bool success) {
    asyncUid = kNoUid;
    // Noted before the data is examined: an asset that arrives but cannot be used still has to be
    // recycled later.
    holdsCutData_ = success;
    EndLoadSceneCutData(asset, success);
  };
  Resourcer::DownloadAssetBundleAsync(path, onAnswer, asyncUid, LoadPriority::Scene);
}

void SceneResLoadOnDemand::ReleaseCutData() {
  // Each field is emptied as it is read, so a repeated call neither cancels nor recycles the same
  // thing twice.
  Resourcer::RemoveAsync(std::exchange(asyncUid, kNoUid));
  const std::string path = std::exchange(curScenCutDataPath, {});
  if (std::exchange(holdsCutData_, false)) Resourcer::Recycle(path);
}

void SceneResLoadOnDemand::EndLoadSceneCutData(const Ref<Object>& asset, bool isSuccess) {
  constexpr std::string_view kLabel = "SceneResLoadOnDemand.EndLoadSceneCutData()";
  // Each early return leaves the state at WaitingLoadSceneCutData, so the load is not tried again
  // until something sets the state anew.
  if (!isSuccess || !asset) return Log::Error("{} load failure. {}", kLabel, curScenCutDataPath);
  if (runtimeSceneData) return Log::Error("{} runtimeSceneData != null.", kLabel);
  const std::shared_ptr<RuntimeSceneData> sceneData = ParseCutData(asset.As<TextAsset>());
  if (!sceneData) return Log::Error("{} sceneData == null", kLabel);

  Log::Info("{} sceneData != null", kLabel);
  // The tables are filled before the data is published, so a lookup through `runtimeSceneData`
  // does not meet empty ones.
  sceneData->initDict();
  runtimeSceneData = sceneData;
  Log::Warning(" 加载完毕！");
  resUpdateState = ResUpdateState::EndLoadSceneCutData;
}

std::shared_ptr<RuntimeQuorlRes> SceneResLoadOnDemand::RecordOf(Uuid uuid) {
  // Null both before the cut data has arrived and for a uuid it does not list.
  return runtimeSceneData ? runtimeSceneData->GetRuntimeQuorlResByUUID(uuid) : nullptr;
}

std::string SceneResLoadOnDemand::GetFullPathByActiveScene() { return Scenes::activeScenePath(); }
std::string SceneResLoadOnDemand::GetPathByCurScene() { return paths::WithoutExtension(GetFullPathByActiveScene()); }
std::string SceneResLoadOnDemand::GetNameByCurScene() { return paths::FileName(GetPathByCurScene()); }

std::string SceneResLoadOnDemand::GetCubePathBySceneInBuildAssetBundle(const std::string& scene_name) {
  return EditorCutDataPath(scene_name, "");
}

std::string SceneResLoadOnDemand::GetCubePathForDebugBySceneInBuildAssetBundle(const std::string& scene_name) {
  return EditorCutDataPath(scene_name, "_debug");
}

std::string SceneResLoadOnDemand::GetScenePathFromStreamingAssets(const std::string& scene_name) {
  return SceneBundleFile(AssetConst::localStreamURI, scene_name);
}

std::string SceneResLoadOnDemand::GetScenePathFromLocalCacheURI(const std::string& scene_name) {
  return SceneBundleFile(AssetConst::localCacheURI, scene_name);
}

// Joins the names from the topmost parent down, such as "Scene/House/Door". A null transform gives
// an empty string.
std::string SceneResLoadOnDemand::GetPathToParentByRecursion(const Ref<Transform>& trs) {
  if (!trs) return "";
  return trs->parent() ? GetPathToParentByRecursion(trs->parent()) + "/" + trs->name() : trs->name();
}

}  // namespace kelt
