/*
 * Registers the cut file's records, FilterTag and the streamer with the reflection registry,
 * pairing a name with each member pointer. DescribeChunkStreamer is the only function visible
 * outside: it describes the records, then the tag, then the streamer. The names are plain strings,
 * so renaming a C++ member leaves its registered name as it was.
 */
#include "platform/gfx/shading/material.h"
#include "platform/reflect/registry.h"
#include "platform/world/content/asset.h"
#include "platform/world/scene_object.h"
#include "scene/chunks/auto_load_scene.h"
#include "scene/chunks/filter_tag.h"

namespace kelt {
namespace {

// FullName("CutObject") gives "Assets.Scripts.SceneCutting.CutObject". The view becomes a string
// first, so that + has operands it can join.
std::string FullName(std::string_view name) { return "Assets.Scripts.SceneCutting." + std::string(name); }

// Types come before the types that hold them: both vectors, then RendererData, then CutObject.
void DescribeCutFile(reflect::Registry& types) {
  types.Class<Vector3Ser>(FullName("Vector3Ser"))
      .Internal()
      .Stored("x", &Vector3Ser::x)
      .Stored("y", &Vector3Ser::y)
      .Stored("z", &Vector3Ser::z);
  types.Class<Vector4Ser>(FullName("Vector4Ser"))
      .Internal()
      .Stored("x", &Vector4Ser::x)
      .Stored("y", &Vector4Ser::y)
      .Stored("z", &Vector4Ser::z)
      .Stored("w", &Vector4Ser::w);
  // The spelling `lightmapScaleIffset` is the cut file's own, so correcting the string would name
  // a member that the file does not have.
  types.Class<RendererData>(FullName("RendererData"))
      .Internal()
      .Stored("lightmapIndex", &RendererData::lightmapIndex)
      .Stored("lightmapScaleIffset", &RendererData::lightmapScaleIffset)
      .Stored("matPath", &RendererData::matPath);
  types.Class<CutObject>(FullName("CutObject"))
      .Internal()
      .Stored("assetPath", &CutObject::assetPath)
      .Stored("goName", &CutObject::goName)
      .Stored("active", &CutObject::active)
      .Stored("position", &CutObject::position)
      .Stored("rotation", &CutObject::rotation)
      .Stored("scale", &CutObject::scale)
      .Stored("rendererDatas", &CutObject::rendererDatas)
      .Stored("globalRect", &CutObject::globalRect);
}

// `set`, the working result of checkBounds, is left unregistered; among the stored fields only
// `globalRect` carries cells.
void DescribeFilterTag(reflect::Registry& types) {
  using LoadType = FilterTag::LoadType;
  types.Enum<LoadType>(FullName("LoadType"), {{"Dynamic", LoadType::Dynamic}, {"Steady", LoadType::Steady}});
  types.Class<LightmapData>(FullName("LightmapData"))
      .Stored("lightmapIndex", &LightmapData::lightmapIndex)
      .Stored("lightmapScaleIffset", &LightmapData::lightmapScaleIffset);
  types.Class<FilterTag, Component>(FullName("FilterTag"))
      .Stored("_loadType", &FilterTag::_loadType)
      .Stored("data", &FilterTag::data)
      .Stored("matList", &FilterTag::matList)
      .Stored("globalRect", &FilterTag::globalRect)
      .Stored("model_x_z_limit", &FilterTag::model_x_z_limit)
      .Stored("compressLengh", &FilterTag::compressLengh)
      .Method("SaveLightSetting", &FilterTag::SaveLightSetting)
      .Method("LoadLightSetting", &FilterTag::LoadLightSetting);
}

}  // namespace

void DescribeChunkStreamer(reflect::Registry& types) {
  DescribeCutFile(types);
  DescribeFilterTag(types);
  // Only the public settings and methods are described; cells, placed objects and pending requests
  // are run-time state and stay out.
  types.Class<AutoLoadScene, Component>(FullName("AutoLoadScene"))
      .Stored("compressLengh", &AutoLoadScene::compressLengh)
      .Stored("cacheStepLengh", &AutoLoadScene::cacheStepLengh)
      .Stored("maxLiveFrameCount", &AutoLoadScene::maxLiveFrameCount)
      .Stored("file", &AutoLoadScene::file)
      .Stored("tagObj", &AutoLoadScene::tagObj)
      .Method("SetCurChunkLoadDelegate", &AutoLoadScene::SetCurChunkLoadDelegate)
      .Internal()
      .Method("test", &AutoLoadScene::test);
}

}  // namespace kelt
