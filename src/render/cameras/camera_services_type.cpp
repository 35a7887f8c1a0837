/*
 * Registers the camera classes with the reflection registry under fixed names, some of which
 * differ from the C++ ones. `DescribeCameraServices` is the entry point and calls one helper for
 * each group of related types. A lookup by name depends on the strings here: renaming a C++ member
 * leaves them as they are, and changing a string changes what callers must ask for.
 */
#include "app/game_config.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/reflect/registry.h"
#include "render/cameras/camera_active_mgr.h"
#include "render/cameras/camera_curves_controller.h"
#include "render/cameras/camera_curves_editor.h"
#include "render/cameras/camera_zoom.h"
#include "render/cameras/screen_effect.h"
#include "render/script_objects.h"

namespace kelt {
namespace {

using Text = std::string;

void DescribeCurves(reflect::Registry& types) {
  // A new enumerator needs an entry here, and also a case in `CameraCurves::Apply` and `duration`,
  // which gives 0 for a type it does not know.
  types.Enum<CurvesType>(
      "CurvesType",
      {{"Rect", CurvesType::Rect}, {"Transform", CurvesType::Transform}, {"FieldOfView", CurvesType::FieldOfView}});
  types.Class<CurvesData>("CameraCurvesEditor.CurvesData")
      .Constructor<>()
      .Stored("curve", &CurvesData::curve)
      .Stored("outPutData", &CurvesData::outPutData)
      .Stored("curData", &CurvesData::curData)
      .Method("Input", &CurvesData::Input)
      .Method("Output", &CurvesData::Output)
      .Method("Refresh", &CurvesData::Refresh);
  // The curves and their type are registered as stored, whereas `isPlaying` is the state of a run
  // and a plain field.
  types.Class<CameraCurves>("CameraCurves")
      .Stored("xData", &CameraCurves::xData)
      .Stored("yData", &CameraCurves::yData)
      .Stored("fieldOfViewData", &CameraCurves::fieldOfViewData)
      .Stored("curType", &CameraCurves::curType)
      .Field("isPlaying", &CameraCurves::isPlaying);
  // Naming `CameraCurves` as a second base ties in the curve fields without listing them again.
  // `SetJsonData` has two forms, so each needs `Overload` to pick it by its parameters; the bare
  // address would be ambiguous.
  types.Class<CameraCurvesEditor, Component, CameraCurves>("CameraCurvesEditor")
      .Method("Execute", &CameraCurvesEditor::Execute)
      .Method("SetJsonData", Overload<Text, Text>(&CameraCurvesEditor::SetJsonData),
              Overload<Text>(&CameraCurvesEditor::SetJsonData))
      .Method("Refresh", &CameraCurvesEditor::Refresh);
}

void DescribeController(reflect::Registry& types) {
  using Controller = CameraCurvesController;
  // `OnTimerHandler` is left out, since the controller's `Update` calls it. The start values are
  // private and not registered either.
  types.Class<ExecuteCurvesData, CameraCurves>("Help.CameraCurvesController.ExecuteCurvesData")
      .Field("camera", &ExecuteCurvesData::camera)
      .Field("endTime", &ExecuteCurvesData::endTime)
      .Field("curtime", &ExecuteCurvesData::curtime)
      .Field("mapFOV", &ExecuteCurvesData::mapFOV)
      .Method("Execute", &ExecuteCurvesData::Execute)
      .Method("Reset", &ExecuteCurvesData::Reset);
  // Two of the `AddCurvesData` forms take four arguments, and only the type of the last one, a
  // text or a number, tells them apart.
  types.Class<Controller, Component>("Help.CameraCurvesController")
      .Method("AddCurvesData", Overload<const Text&, CurvesType, Text>(&Controller::AddCurvesData),
              Overload<const Text&, CurvesType, Text, Text>(&Controller::AddCurvesData),
              Overload<const Text&, CurvesType, Text, float>(&Controller::AddCurvesData))
      .Method("ExecuteCurves", &Controller::ExecuteCurves)
      .Method("SetPlaying", &Controller::SetPlaying)
      .Method("GetExecuteData", &Controller::GetExecuteData);
}

void DescribeZoom(reflect::Registry& types) {
  // The strings repeat the members' spelling letter for letter, and the three constants also have
  // their own name as their value. The defaults are plain fields, because `InitZoom` fills them
  // from the configuration.
  types.Class<CameraZoom, Component>("CameraZoom")
      .Constant("CAMERQ_ZOOM_ANGLE", CameraZoom::CAMERQ_ZOOM_ANGLE)
      .Constant("CAMERQ_ZOOM_DISTANCE", CameraZoom::CAMERQ_ZOOM_DISTANCE)
      .Constant("CAMERQ_ZOOM_ANGLE_Y", CameraZoom::CAMERQ_ZOOM_ANGLE_Y)
      .Stored("gameConfig", &CameraZoom::gameConfig)
      .Stored("distanceRate", &CameraZoom::distanceRate)
      .Stored("rotationRate", &CameraZoom::rotationRate)
      .Stored("maxDistance", &CameraZoom::maxDistance)
      .Stored("minDistance", &CameraZoom::minDistance)
      .Stored("maxAngle", &CameraZoom::maxAngle)
      .Stored("minAngle", &CameraZoom::minAngle)
      .Field("ameraLensRotationDefault", &CameraZoom::ameraLensRotationDefault)
      .Field("cameraAngleDefault", &CameraZoom::cameraAngleDefault)
      .Field("cameraDistanceDefault", &CameraZoom::cameraDistanceDefault)
      .Method("Enable", &CameraZoom::Enable)
      .Method("CameraResetDefault", &CameraZoom::CameraResetDefault)
      .Method("InitZoom", &CameraZoom::InitZoom)
      .Method("ResetDefault", &CameraZoom::ResetDefault)
      .Method("Clear", &CameraZoom::Clear);
}

void DescribeActivation(reflect::Registry& types) {
  using Mgr = CameraActiveMgr;
  // All members are static, so `maxActive` is one limit shared by all callers. `AddActives` goes
  // through a lambda because its list arrives as reflected values, which `SceneObjectsOf` has to
  // turn into objects first; the other methods are bound directly.
  types.Class<Mgr>("Core.CameraActiveMgr")
      .Field("maxActive", &Mgr::maxActive)
      .Method("InitScene", &Mgr::InitScene)
      .Method("SetCamera", &Mgr::SetCamera)
      .Method("SetHandler", &Mgr::SetHandler)
      .Method("AddActive", &Mgr::AddActive)
      .Method("AddActives", [](const reflect::Value::List& list, int type,
                               bool canMove) { Mgr::AddActives(SceneObjectsOf(list), type, canMove); })
      .Method("RemoveActive", &Mgr::RemoveActive)
      .Method("Clear", &Mgr::Clear)
      .Method("UpdateAll", &Mgr::UpdateAll)
      .Method("Update", &Mgr::Update)
      .Method("EnableType", &Mgr::EnableType)
      .Method("GetBounds", &Mgr::GetBounds)
      .Method("TestPlanesAABB", Overload<const Ref<SceneObject>&>(&Mgr::TestPlanesAABB),
              Overload<const Bounds&>(&Mgr::TestPlanesAABB));
}

}  // namespace

void DescribeCameraServices(reflect::Registry& types) {
  // The curves come first, so `CameraCurves` is registered by the time the controller's sets name
  // it as their base.
  DescribeCurves(types);
  DescribeController(types);
  DescribeZoom(types);
  DescribeActivation(types);
  types.Class<ScreenEffect, Component>("Core.ScreenEffect")
      .Property("instance", &ScreenEffect::instance)
      .Method("Fade", &ScreenEffect::Fade);
}

}  // namespace kelt
