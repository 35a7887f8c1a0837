#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/math/vector.h"

// The records of the chunk streamer's cut file, under the names that it stores.

namespace kelt {

struct Vector3Ser {
  void Fill(Vector3 v) { *this = {v.x, v.y, v.z}; }
  Vector3 V3() const { return {x, y, z}; }

  float x = 0, y = 0, z = 0;
};

struct Vector4Ser {
  void Fill(Vector4 v) { *this = {v.x, v.y, v.z, v.w}; }
  Vector4 V4() const { return {x, y, z, w}; }

  float x = 0, y = 0, z = 0, w = 0;
};

/// One renderer of an object.
struct RendererData {
  int lightmapIndex = 0;
  Vector4Ser lightmapScaleIffset;
  std::string matPath;
};

/// An object that was cut out of its scene.
struct CutObject {
  /// Like `matPath`, below the template folder and with its extension: "/Trees/Oak.template".
  std::string assetPath;
  /// The parent's path, "/" and the object's name.
  std::string goName;
  bool active = false;
  /// The position and the Euler angles are the world's, and the scale is local.
  Vector3Ser position, rotation, scale;
  /// In the order of the template's renderers.
  std::vector<RendererData> rendererDatas;
  /// The cells [x, z] that it covers.
  std::vector<std::array<int, 2>> globalRect;
};

/// Throws for anything but a sound list of CutObjects.
std::vector<CutObject> ReadCutFile(ByteSpan bytes);
/// The asset path of a template or material that a cut file names: "mirvs/Trees/Oak".
std::string CutAssetPath(std::string_view path);

}  // namespace kelt
