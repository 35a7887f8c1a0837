#pragma once

#include <array>
#include <map>
#include <vector>

#include "platform/base/math/geometry.h"
#include "platform/base/math/matrix.h"
#include "platform/world/component.h"

namespace kelt {

class Material;

struct LightmapData {
  int lightmapIndex = 0;
  Vector4 lightmapScaleIffset;
};

/// Marks an object for the tool that cuts a scene up for the chunk streamer, and gathers what that tool records of it.
class FilterTag final : public Component {
 public:
  enum class LoadType { Dynamic, Steady };
  /// By a cell's x and z, its corner in the world.
  using Cells = std::map<int, std::map<int, Vector3>>;

  /// Fills `data` and `matList` from the renderers of the tree.
  void SaveLightSetting();
  void LoadLightSetting(const std::vector<LightmapData>& ld);

  /// Adds the cells that the bounds touch to `set`.
  void checkBounds(const Bounds& b);
  /// Adds those that can be reached from the cell (row, col) through others that the bounds touch.
  void FindRect(const Bounds& b, int row, int col, Cells& cells) const;
  /// Whether the bounds touch the cell of the point.
  bool CheckRect(const Bounds& b, Vector3 p) const;
  static Matrix4x4 _CreateMatrix(const Transform& transform);
  void CheckState() {}

  LoadType _loadType = LoadType::Dynamic;
  std::vector<LightmapData> data;
  std::vector<Ref<Material>> matList;
  std::vector<std::array<int, 2>> globalRect;
  Cells set;
  /// Not used.
  int model_x_z_limit = 10;
  /// A cell's side is 2 to this power.
  int compressLengh = 4;
};

}  // namespace kelt
