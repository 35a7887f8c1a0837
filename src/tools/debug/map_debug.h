#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/debug/gizmos.h"
#include "platform/gui/immediate_gui.h"
#include "platform/world/component.h"

namespace kelt {

class Grid;
class GridNode;
class MapObstacle;

/// Draws a walk grid, its obstacles and paths as gizmos, and offers a control that opens and closes an obstacle.
class MapDebug final : public Component, public GizmoHook, public ImmediateGuiHandler {
 public:
  /// The one on the object "MapDebug", which is made if need be and kept across scenes.
  static Ref<MapDebug> tester();

  /// These three hand the tester what to draw, and do nothing for null.
  static void DrawGrid(std::shared_ptr<Grid> grid, std::shared_ptr<MapObstacle> _obstacle, int areaMax);
  static void DrawLine(std::optional<std::vector<Vector3>> points);
  /// From points in grid coordinates, which it puts on the ground.
  static void DrawLine(const std::optional<std::vector<Vector2>>& points);

  /// Grey for a negative id. A channel may exceed 1.
  static Color _GetAreaColor(int id);

  /// Not used.
  Ref<SceneObject> target;
  /// A path as lines, and one as cells.
  std::vector<Vector3> paths;
  std::vector<std::shared_ptr<GridNode>> paths2;
  std::shared_ptr<Grid> grid;
  std::shared_ptr<MapObstacle> obstacle;

  /// Whether the obstacle control shows, and whether the obstacles do.
  static inline bool flt = true;
  static inline bool showObstacle = false;
  /// As given to `DrawGrid`; the drawing does not use it.
  static inline int maxAreaNum = 10;

  /// The control's obstacle, and what its button did last. It does not follow the obstacle's own state.
  int id = 1;
  bool open = false;

 private:
  void DrawGizmos() override;
  void DrawCell(const GridNode& node, Color color) const;
  void DrawAreas() const;
  void DrawObstacles() const;
  void DrawPaths() const;
  void OnGUI() override;

  static inline Ref<MapDebug> _tester;
  /// Lets the id field stand empty; otherwise its first digit could never be replaced.
  bool idErased_ = false;
};

}  // namespace kelt
