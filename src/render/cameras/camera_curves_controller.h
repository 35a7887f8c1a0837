#pragma once

#include <memory>
#include <string>

#include "platform/base/ordered_map.h"
#include "platform/world/component.h"
#include "render/cameras/execute_curves_data.h"

namespace kelt {

/// Holds named camera animations, such as shakes and zooms, and plays them on the camera of its object or else on
/// "Main Camera". The curves come as text; see CurvesData.
class CameraCurvesController final : public Component {
 public:
  using Sets = OrderedMap<std::string, std::shared_ptr<ExecuteCurvesData>>;

  /// An id that exists keeps its curves, and takes only `mapFOV`.
  void AddCurvesData(const std::string& id, CurvesType type, std::string xJson, std::string yJson);
  void AddCurvesData(const std::string& id, CurvesType type, std::string fovJson);
  void AddCurvesData(const std::string& id, CurvesType type, std::string fovJson, float mapFOV);

  /// Both ignore an unknown id.
  void ExecuteCurves(const std::string& id);
  /// False also puts the camera back; true only sets the flag.
  void SetPlaying(const std::string& id, bool playing);

  const Sets& GetExecuteData() const { return _executeData; }

 private:
  void OnEnable() override { _camera = CameraCurves::CameraOf(*this); }
  void Update() override;

  /// Null when the id is taken.
  ExecuteCurvesData* AddSet(const std::string& id, CurvesType type);

  Sets _executeData;
  Ref<Camera> _camera;
};

}  // namespace kelt
