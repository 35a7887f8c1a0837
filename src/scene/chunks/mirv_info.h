#pragma once

#include <string>
#include <vector>

#include "assets/asset_callbacks.h"
#include "scene/chunks/cut_file.h"

namespace kelt {

/// An object that the chunk streamer places, and how far it has got with it.
struct mirvInfo {
  explicit mirvInfo(CutObject record);
  /// From the XML form, where "T" means active.
  mirvInfo(std::string asset, std::string_view active, std::string goName, std::string parentPath, Vector3 pos,
           Vector3 rot, Vector3 sca);

  /// The template's asset path.
  std::string asset;
  bool active = false;
  std::string goName;
  /// Empty for a root.
  std::string parentPath;
  Vector3 pos, rot, sca;
  /// With asset paths as `matPath`.
  std::vector<RendererData> rendererDatas;

  /// The materials that have been answered, and those of them that it holds a reference to.
  int loadedCount = 0;
  std::vector<std::string> heldMaterials;
  int templateRequest = kNoUid;
  /// From the start of its load until it is recycled.
  bool isAdd = false;
  /// The cells that keep it.
  int cellCount = 0;
  Ref<SceneObject> instanceObject;
};

}  // namespace kelt
