/*
 * Registers the debug components with reflection, under the names by which scripts reach them.
 * `DescribeDebugComponents` is the entry point and runs three groups on one registry: the
 * overlays, the test components and the map drawing. Members are bound directly, except for
 * `DrawLine`, whose two overloads share one name and go through a function that looks at the
 * points.
 */
#include "platform/reflect/marshal.h"
#include "platform/reflect/registry.h"
#include "scene/grid/grid.h"
#include "scene/grid/map_obstacle.h"
#include "tools/debug/map_debug.h"
#include "tools/debug/role_scene_test.h"
#include "tools/debug/show_effect_form_exl.h"
#include "tools/debug/show_fps.h"
#include "tools/debug/system_quality_seting.h"
#include "tools/debug/test_combine.h"
#include "tools/debug/test_fx_windowbug.h"
#include "tools/tools_types.h"

namespace kelt {
namespace {

// A script hands either kind of path to one name, and the binding tells lists apart only by count, so the first point
// decides: grid coordinates are Vector2s.
void DrawAnyLine(const reflect::Value& points) {
  // Nil leaves the path that is being drawn as it is.
  if (points.IsNil()) return;
  const auto elements = reflect::FromValue<std::vector<reflect::Value>>(points);
  // An empty list has no first point and falls through to the Vector3 branch, where it replaces
  // the current path with an empty one.
  const reflect::Instance* first = elements.empty() ? nullptr : elements.front().If<reflect::Instance>();
  // Only the first point is examined, so a list must not mix the two kinds.
  if (first && first->type == &reflect::ClassOf<Vector2>()) {
    return MapDebug::DrawLine(reflect::FromValue<std::vector<Vector2>>(points));
  }
  MapDebug::DrawLine(reflect::FromValue<std::vector<Vector3>>(points));
}

// `ShowFPS::text` is not registered; scripts get only the average.
void DescribeOverlays(reflect::Registry& types) {
  types.Class<ShowFPS, Component>("ShowFPS")
      .Stored("updateInterval", &ShowFPS::updateInterval)
      .Method("getAvgFps", &ShowFPS::getAvgFps);
  // These four are the texts that the panel displays. Writing one changes no quality setting, as
  // only a click on a choice does that.
  types.Class<SystemQualitySeting, Component>("SystemQualitySeting")
      .Stored("Projection", &SystemQualitySeting::Projection)
      .Stored("Cascades", &SystemQualitySeting::Cascades)
      .Stored("Distance", &SystemQualitySeting::Distance)
      .Stored("Levels", &SystemQualitySeting::Levels);
}

void DescribeTestComponents(reflect::Registry& types) {
  types.Class<ShowEffectFormExl, Component>("ShowEffectFormExl")
      .Stored("effectAndNode", &ShowEffectFormExl::effectAndNode)
      .Stored("all", &ShowEffectFormExl::all);
  // Registered without members: its work is done in its private `Start`.
  types.Class<TestCombine, Component>("TestCombine");
  types.Class<Test_FX_windowbug, Component>("Test_FX_windowbug").Method("GUIButton1", &Test_FX_windowbug::GUIButton1);
  // Only the camera's tuning values are exposed. The target, the mouse state and the references
  // stay private to the component.
  types.Class<RoleSceneTest, Component>("RoleSceneTest")
      .Stored("LensRotation", &RoleSceneTest::LensRotation)
      .Stored("angle", &RoleSceneTest::angle)
      .Stored("offsetY", &RoleSceneTest::offsetY)
      .Stored("distance", &RoleSceneTest::distance)
      .Stored("minDistance", &RoleSceneTest::minDistance)
      .Stored("maxDistance", &RoleSceneTest::maxDistance)
      .Stored("scrollSpeed", &RoleSceneTest::scrollSpeed)
      .Stored("rotationSpeed", &RoleSceneTest::rotationSpeed);
}

void DescribeMapDebug(reflect::Registry& types) {
  // `flt`, `showObstacle` and `maxAreaNum` are static, so a script that sets one sets it for the
  // whole class; the other fields belong to one component.
  types.Class<MapDebug, Component>("MapDebug")
      .Property("tester", &MapDebug::tester)
      .Method("DrawGrid", &MapDebug::DrawGrid)
      .Method("DrawLine", DrawAnyLine)
      .Method("_GetAreaColor", &MapDebug::_GetAreaColor)
      .Stored("target", &MapDebug::target)
      .Stored("paths", &MapDebug::paths)
      .Field("paths2", &MapDebug::paths2)
      .Field("grid", &MapDebug::grid)
      .Field("obstacle", &MapDebug::obstacle)
      .Field("flt", &MapDebug::flt)
      .Field("showObstacle", &MapDebug::showObstacle)
      .Field("maxAreaNum", &MapDebug::maxAreaNum)
      .Field("id", &MapDebug::id)
      .Field("open", &MapDebug::open);
}

}  // namespace

// A new group of debug types must be called from here to be registered.
void DescribeDebugComponents(reflect::Registry& types) {
  DescribeOverlays(types);
  DescribeTestComponents(types);
  DescribeMapDebug(types);
}

}  // namespace kelt
