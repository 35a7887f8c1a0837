/*
 * Builds an object to place, either from a cut file's record, whose paths and name are converted
 * here, or from parts that are already separate.
 */
#include "scene/chunks/mirv_info.h"

namespace kelt {

mirvInfo::mirvInfo(CutObject record)
    : asset(CutAssetPath(record.assetPath)),
      active(record.active),
      goName(std::move(record.goName)),
      pos(record.position.V3()),
      rot(record.rotation.V3()),
      sca(record.scale.V3()),
      rendererDatas(std::move(record.rendererDatas)) {
  for (RendererData& renderer : rendererDatas) renderer.matPath = CutAssetPath(renderer.matPath);
  // "Root/Trees/Oak" gives the parent "Root/Trees" and the name "Oak". The parent is copied first,
  // because the erase removes it.
  if (const size_t slash = goName.rfind('/'); slash != goName.npos) {
    parentPath = goName.substr(0, slash);
    goName.erase(0, slash + 1);
  }
}

mirvInfo::mirvInfo(std::string asset, std::string_view active, std::string goName, std::string parentPath, Vector3 pos,
                   Vector3 rot, Vector3 sca)
    : asset(std::move(asset)),
      active(active == "T"),
      goName(std::move(goName)),
      parentPath(std::move(parentPath)),
      pos(pos),
      rot(rot),
      sca(sca) {}

}  // namespace kelt
