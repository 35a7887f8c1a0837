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

void DescribeOverlays(reflect::Registry& types) {
  types.Class<ShowFPS, Component>("ShowFPS")
      .Stored("updateInterval", &ShowFPS::updateInterval)
      .Method("getAvgFps", &ShowFPS::getAvgFps);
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
  types.Class<TestCombine, Component>("TestCombine");
  types.Class<Test_FX_windowbug, Component>("Test_FX_windowbug").Method("GUIButton1", &Test_FX_windowbug::GUIButton1);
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
  types.Class<MapDebug, Component>("MapDebug")
      .Property("tester", &MapDebug::tester)
      .Method("DrawGrid", &MapDebug::DrawGrid)
      .Method("DrawLine", Overload<std::optional<std::vector<Vector3>>>(&MapDebug::DrawLine))
      // To the binding, one list is like another.
      .Method("DrawGridLine", Overload<const std::optional<std::vector<Vector2>>&>(&MapDebug::DrawLine))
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

void DescribeDebugComponents(reflect::Registry& types) {
  DescribeOverlays(types);
  DescribeTestComponents(types);
  DescribeMapDebug(types);
}

}  // namespace kelt
