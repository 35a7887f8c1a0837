/*
 * Registers the cube streamer, its cut data and its two enums with the reflection registry, under
 * names that begin with "Map.". DescribeCubeStreamer is the entry point and calls DescribeCutData
 * first, so the data types are described before the enums and the component. Nothing is loaded or
 * streamed here: the code only pairs strings with member pointers and enum values. A new member of
 * a described type gets no entry until a line is added for it.
 */
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/renderers/mesh_filter.h"
#include "platform/gfx/renderers/mesh_renderer.h"
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"
#include "scene/cubes/scene_res_load_on_demand.h"

namespace kelt {
namespace {

// The cut data mixes two kinds of entry: Stored for most members, and Field for two that are
// registered without being marked as stored. Swapping one call for the other changes which group a
// member belongs to, even though its name and pointer stay the same.
void DescribeCutData(reflect::Registry& types) {
  // Unlike the records of the chunk streamer's cut file, these types are not marked Internal().
  types.Class<RuntimeCube>("Map.RuntimeCube")
      .Stored("pos", &RuntimeCube::pos)
      .Stored("key", &RuntimeCube::key)
      .Stored("uuidArray", &RuntimeCube::uuidArray);
  types.Class<RuntimeQuorlRes>("Map.RuntimeQuorlRes")
      .Stored("uuid", &RuntimeQuorlRes::uuid)
      .Stored("resIDArray", &RuntimeQuorlRes::resIDArray);
  // Nine members are Stored: the six index bounds, `cubeList`, `pathArray` and
  // `runtimeQuorlResArray`. `cubeDict` and `uuid2RuntimeQuorlRes` are Fields, so a new member that
  // belongs to the stored data has to join the first group, not the second.
  types.Class<RuntimeSceneData>("Map.RuntimeSceneData")
      .Stored("minArrayIndexX", &RuntimeSceneData::minArrayIndexX)
      .Stored("maxArrayIndexX", &RuntimeSceneData::maxArrayIndexX)
      .Stored("minArrayIndexY", &RuntimeSceneData::minArrayIndexY)
      .Stored("maxArrayIndexY", &RuntimeSceneData::maxArrayIndexY)
      .Stored("minArrayIndexZ", &RuntimeSceneData::minArrayIndexZ)
      .Stored("maxArrayIndexZ", &RuntimeSceneData::maxArrayIndexZ)
      .Stored("cubeList", &RuntimeSceneData::cubeList)
      .Stored("pathArray", &RuntimeSceneData::pathArray)
      .Stored("runtimeQuorlResArray", &RuntimeSceneData::runtimeQuorlResArray)
      .Field("cubeDict", &RuntimeSceneData::cubeDict)
      .Field("uuid2RuntimeQuorlRes", &RuntimeSceneData::uuid2RuntimeQuorlRes)
      .Method("initDict", &RuntimeSceneData::initDict)
      .Method("GetPath", &RuntimeSceneData::GetPath)
      .Method("GetRuntimeQuorlResByUUID", &RuntimeSceneData::GetRuntimeQuorlResByUUID)
      .Method("GetResIDArrayByUUID", &RuntimeSceneData::GetResIDArrayByUUID);
}

}  // namespace

void DescribeCubeStreamer(reflect::Registry& types) {
  // The helper lies in the unnamed namespace, so this call is the only way its types reach the
  // registry.
  DescribeCutData(types);
  // The list pairs names with values by hand. A value added to the enum compiles without an entry
  // here, but then has no registered name. A renamed one stops compiling until its right-hand side
  // is changed, while the string can stay as it was.
  types.Enum<ResUpdateState>("Map.ResUpdateState",
                             {{"None", ResUpdateState::None},
                              {"StartLoadSceneCutData", ResUpdateState::StartLoadSceneCutData},
                              {"WaitingLoadSceneCutData", ResUpdateState::WaitingLoadSceneCutData},
                              {"EndLoadSceneCutData", ResUpdateState::EndLoadSceneCutData}});
  // Names and enumerators are spelled alike, so the stage StartDownload goes by "StartDownload".
  // Reordering the enum may change the numbers, but not which name belongs to which stage.
  types.Enum<ECalcCubeListStage>("Map.ECalcCubeListStage",
                                 {{"None", ECalcCubeListStage::None},
                                  {"StartCalcCameraViewRange", ECalcCubeListStage::StartCalcCameraViewRange},
                                  {"StartCalcDistanceRange", ECalcCubeListStage::StartCalcDistanceRange},
                                  {"StartDistanceSort", ECalcCubeListStage::StartDistanceSort},
                                  {"StartDownload", ECalcCubeListStage::StartDownload}});

  using Streamer = SceneResLoadOnDemand;
  // The alias only shortens the member pointers; the registered name is the full one. Component is
  // given as the base, which the data types above do not have. The member variables are Fields and
  // none is Stored, whereas AutoLoadScene stores its settings. Odd spellings such as
  // `visiableCubeList`, `lastestHeroPos`, `curScenCutDataPath` and `indexx` are part of the
  // registered names, so correcting a string changes the name to look up. Each method name must
  // stand for one function: with a second overload, the pointer is ambiguous until a cast picks
  // one.
  types.Class<Streamer, Component>("Map.SceneResLoadOnDemand")
      .Field("nodeNames", &Streamer::nodeNames)
      .Field("isFirstOpenScene", &Streamer::isFirstOpenScene)
      .Field("mainCamera", &Streamer::mainCamera)
      .Field("cameraDir", &Streamer::cameraDir)
      .Field("cubeDir", &Streamer::cubeDir)
      .Field("isCheck", &Streamer::isCheck)
      .Field("trsHero", &Streamer::trsHero)
      .Field("uuid2ObjDictionary", &Streamer::uuid2ObjDictionary)
      .Field("uuid2MeshRenderDictionary", &Streamer::uuid2MeshRenderDictionary)
      .Field("uuid2MeshFilterDictionary", &Streamer::uuid2MeshFilterDictionary)
      .Field("resUpdateState", &Streamer::resUpdateState)
      .Field("_sceneDir", &Streamer::_sceneDir)
      .Field("max_hero_delta_pos", &Streamer::max_hero_delta_pos)
      .Field("lastestHeroPos", &Streamer::lastestHeroPos)
      .Field("frameIndex", &Streamer::frameIndex)
      .Field("countDownLoadForRefresh", &Streamer::countDownLoadForRefresh)
      .Field("startRefreshIndex", &Streamer::startRefreshIndex)
      .Field("endRefreshIndex", &Streamer::endRefreshIndex)
      .Field("stepRefresh", &Streamer::stepRefresh)
      .Field("cubeSize", &Streamer::cubeSize)
      .Field("eCalcCubeListStage", &Streamer::eCalcCubeListStage)
      .Field("viewGrid", &Streamer::viewGrid)
      .Field("viewGridAddX", &Streamer::viewGridAddX)
      .Field("viewGridAddY", &Streamer::viewGridAddY)
      .Field("viewGridAddZ", &Streamer::viewGridAddZ)
      .Field("AdditionOffsetX", &Streamer::AdditionOffsetX)
      .Field("AdditionOffsetZ", &Streamer::AdditionOffsetZ)
      .Field("visiableCubeList", &Streamer::visiableCubeList)
      .Field("lastDownloadOrLoadPathList", &Streamer::lastDownloadOrLoadPathList)
      .Field("curDownloadOrLoadPathList", &Streamer::curDownloadOrLoadPathList)
      .Field("notMoreNeedDownloadOrLoadPathList", &Streamer::notMoreNeedDownloadOrLoadPathList)
      .Field("curUuidList", &Streamer::curUuidList)
      .Field("lastUuidList", &Streamer::lastUuidList)
      .Field("hadDownLoadOrLoadPathList", &Streamer::hadDownLoadOrLoadPathList)
      .Field("resID2AsyncUID", &Streamer::resID2AsyncUID)
      .Field("runtimeSceneData", &Streamer::runtimeSceneData)
      .Field("asyncUid", &Streamer::asyncUid)
      .Field("curScenCutDataPath", &Streamer::curScenCutDataPath)
      .Field("indexx", &Streamer::indexx)
      .Method("OnSceneStart", &Streamer::OnSceneStart)
      .Method("OnSceneEnd", &Streamer::OnSceneEnd)
      .Method("SetTrsHero", &Streamer::SetTrsHero)
      .Method("GetTrsHero", &Streamer::GetTrsHero)
      .Method("SetIsCheck", &Streamer::SetIsCheck)
      .Method("GetIsCheck", &Streamer::GetIsCheck)
      .Method("SetResUpdateState", &Streamer::SetResUpdateState)
      .Method("SetCalcListStatus", &Streamer::SetCalcListStatus)
      .Method("StartUpdateCubeList", &Streamer::StartUpdateCubeList)
      .Method("GetRuntimeSceneData", &Streamer::GetRuntimeSceneData)
      .Method("InitUuid2ObjDictionary", &Streamer::InitUuid2ObjDictionary)
      .Method("CalcUUID", &Streamer::CalcUUID)
      .Method("CheckResUpdateState", &Streamer::CheckResUpdateState)
      .Method("StartLoadSceneCutData", &Streamer::StartLoadSceneCutData)
      .Method("EndLoadSceneCutData", &Streamer::EndLoadSceneCutData)
      .Method("CheckUpdateCubeListState", &Streamer::CheckUpdateCubeListState)
      .Method("CheckCalcCubeListStage", &Streamer::CheckCalcCubeListStage)
      .Method("Get3D9Grid", &Streamer::Get3D9Grid)
      .Method("StartLoopLastestCubeList", &Streamer::StartLoopLastestCubeList)
      .Method("StartDownloadOrLoad", &Streamer::StartDownloadOrLoad)
      .Method("CheckRefreshOnResLoaded", &Streamer::CheckRefreshOnResLoaded)
      .Method("isLoadedSucc", &Streamer::isLoadedSucc)
      .Method("RefreshByUUID", &Streamer::RefreshByUUID)
      .Method("FloorToIndex", &Streamer::FloorToIndex)
      .Method("ThreeD2index", &Streamer::ThreeD2index)
      .Method("Index2ThreeD", &Streamer::Index2ThreeD)
      .Method("GetFullPathByActiveScene", &Streamer::GetFullPathByActiveScene)
      .Method("GetPathByCurScene", &Streamer::GetPathByCurScene)
      .Method("GetNameByCurScene", &Streamer::GetNameByCurScene)
      .Method("GetCubePathBySceneInBuildAssetBundle", &Streamer::GetCubePathBySceneInBuildAssetBundle)
      .Method("GetCubePathForDebugBySceneInBuildAssetBundle", &Streamer::GetCubePathForDebugBySceneInBuildAssetBundle)
      .Method("GetScenePathFromStreamingAssets", &Streamer::GetScenePathFromStreamingAssets)
      .Method("GetScenePathFromLocalCacheURI", &Streamer::GetScenePathFromLocalCacheURI)
      .Method("GetPathToParentByRecursion", &Streamer::GetPathToParentByRecursion);
}

}  // namespace kelt
