/*
 * Draws the walk grid that callers hand over, with its obstacles and paths. The static methods
 * store their data in the single tester, and `DrawGizmos` and `OnGUI` later read it from there.
 * Grid coordinates become ground positions through `OnGround`. Without a grid no gizmos are drawn,
 * not even the paths, while the obstacle control needs only the obstacles.
 */
#include "tools/debug/map_debug.h"

#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/gfx/screen.h"
#include "platform/world/scene_object.h"
#include "scene/grid/grid.h"
#include "scene/grid/map_obstacle.h"
#include "scene/map_terrain.h"

namespace kelt {
namespace {

constexpr char kObjectName[] = "MapDebug";
// Less than 1, so that a gap shows between neighbouring cells.
constexpr float kCubeShare = 0.8f;
constexpr float kLineSeconds = 0.2f;
constexpr float kPointRadius = 0.1f;
constexpr Color kYellow = {1, 0.92156863f, 0.015686275f};
constexpr Color _areaColorList[] = {Color::Red(), Color::Green(), Color::Blue(),  kYellow,
                                    {0, 1, 1},    {1, 0, 1},      Color::White(), Color::Black()};

// The axes are swapped: grid y becomes world x, and grid x becomes world z. The grid point (3, 7)
// is sampled at x = 7, z = 3.
Vector3 OnGround(Vector2 gridPoint) { return MapTerrain::SampleTerrainPosition({gridPoint.y, 0, gridPoint.x}); }

}  // namespace

Ref<MapDebug> MapDebug::tester() {
  if (_tester) return _tester;
  // An object of this name that is already in the scene is used again, together with a `MapDebug`
  // that it may carry.
  Ref<SceneObject> holder = SceneObject::Find(kObjectName);
  if (!holder) holder = SceneObject::Create(kObjectName);
  holder->KeepAcrossScenes();
  return _tester = holder->GetOrAddComponent<MapDebug>();
}

void MapDebug::DrawGrid(std::shared_ptr<Grid> grid, std::shared_ptr<MapObstacle> _obstacle, int areaMax) {
  // A null grid keeps the earlier grid and its obstacles. A null `_obstacle` beside a valid grid
  // is stored, and turns the obstacle drawing and the control off.
  if (!grid) return;
  maxAreaNum = areaMax;
  tester()->grid = std::move(grid);
  tester()->obstacle = std::move(_obstacle);
}

void MapDebug::DrawLine(std::optional<std::vector<Vector3>> points) {
  // An empty list is not null: it clears the path.
  if (points) tester()->paths = std::move(*points);
}

void MapDebug::DrawLine(const std::optional<std::vector<Vector2>>& points) {
  if (!points) return;
  std::vector<Vector3> onGround;
  // The ground is sampled once, when the path is handed over, and not at each drawing.
  for (const Vector2 point : *points) onGround.push_back(OnGround(point));
  DrawLine(std::move(onGround));
}

Color MapDebug::_GetAreaColor(int id) {
  if (id < 0) return Color::Gray();
  if (id < std::ssize(_areaColorList)) return _areaColorList[id];
  // Beyond the list the colour is computed: id 12 gives red 2 * 0.2 = 0.4, green 2 * 0.1 = 0.2 and
  // blue 0.
  return {static_cast<float>(id % 5) * 0.2f, static_cast<float>(id / 5) * 0.1f, static_cast<float>(id / 50) * 0.1f};
}

void MapDebug::DrawGizmos() {
  // `DrawAreas` and `DrawCell` use the grid without a check of their own.
  if (!grid) return;
  DrawAreas();
  if (showObstacle && obstacle) DrawObstacles();
  DrawPaths();
}

void MapDebug::DrawCell(const GridNode& node, Color color) const {
  Gizmos::DrawCube(OnGround(node.point()), Vector3::One() * (grid->SIDE_LENGTH * kCubeShare), color);
}

void MapDebug::DrawAreas() const {
  for (int row = 0; row < grid->gridWidth(); ++row) {
    for (int col = 0; col < grid->gridHeight(); ++col) {
      if (const GridNode* node = grid->getAbleNode(row, col)) DrawCell(*node, _GetAreaColor(node->areaid()));
    }
  }
}

void MapDebug::DrawObstacles() const {
  for (const auto& [obstacleId, info] : obstacle->infos()) {
    // Chosen anew for each obstacle at each drawing, so the colours flicker.
    const Color color = {0, Random::shared().Range(0.0f, 0.5f), Random::shared().Range(0.0f, 0.5f), 0.6f};
    for (const auto& node : info.obstacles) {
      if (node) DrawCell(*node, color);
    }
  }
}

void MapDebug::DrawPaths() const {
  for (const auto& node : paths2) {
    if (node) DrawCell(*node, node->walkable() ? kYellow : Color::Green());
  }
  // Starts at the second point, since a line needs two: three points give two lines and two
  // spheres, and a single point gives nothing.
  for (size_t i = 1; i < paths.size(); ++i) {
    Gizmos::DrawLine(paths[i - 1], paths[i], Color::Red(), kLineSeconds, true);
    Gizmos::DrawSphere(paths[i], kPointRadius, Color::Red());
  }
}

void MapDebug::OnGUI() {
  if (!flt || !obstacle) return;
  const auto at = [](int x) { return Rect{static_cast<float>(Screen::width() / 8 + x), 30, 100, 30}; };
  ImmediateGui::Label(at(0), "id=");

  const std::string entered = ImmediateGui::TextField(at(20), idErased_ ? "" : std::to_string(id));
  idErased_ = entered.empty();
  // Text that is not a number keeps the last id, and so does an empty field. The button then still
  // acts on that id.
  id = text::ParseInt(entered).value_or(id);

  // The caption names what the click will do, so it is chosen before `open` is flipped.
  if (!ImmediateGui::Button(at(125), open ? "关障碍" : "开障碍")) return;
  open = !open;
  obstacle->ChangeObstacleState(id, open);
}

}  // namespace kelt
