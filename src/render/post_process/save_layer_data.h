#pragma once

#include <string>
#include <vector>

#include "platform/base/math/vector.h"
#include "platform/reflect/ref.h"

namespace kelt {

class PostProcessLayer;
class PostProcessVolume;
class Transform;

/// One volume of a scene's post-processing document. Its placement is local, with angles in degrees.
struct SaveVolumeData {
  static SaveVolumeData Of(const PostProcessVolume& volume);

  /// Makes the volume below `root`, without a profile.
  Ref<PostProcessVolume> Build(const Ref<Transform>& root) const;

  std::string name;
  int selfLayer = 0;
  Vector3 position;
  Vector3 rotation;
  Vector3 scale;
  bool isGlobal = false;
  float blendDistance = 0;
  float weight = 0;
  float priority = 0;
  Vector3 colliderSize;
  Vector3 colliderCenter;
};

/// A scene's post-processing document; docs/effects/post-processing.md gives its JSON form.
struct SaveLayerData {
  /// Leaves `position` and `rotation` at zero, and leaves out layers without a name and empty volumes.
  static SaveLayerData Of(const PostProcessLayer& layer, const std::vector<Ref<PostProcessVolume>>& volumes);

  int layerMask() const;

  /// Of the layer's object, in world space.
  Vector3 position;
  Vector3 rotation;
  /// The layers whose volumes count.
  std::vector<int> layers;
  std::vector<SaveVolumeData> volumes;
};

}  // namespace kelt
