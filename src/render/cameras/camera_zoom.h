#pragma once

#include <limits>
#include <string_view>

#include "platform/base/math/vector.h"
#include "platform/world/component.h"

namespace kelt {

class GameConfig;

/// Remembers the configured camera distance and angles, and puts them back on request. There is only one. The scripts
/// read the gestures themselves.
class CameraZoom final : public Component {
 public:
  /// Raw keys of the settings store.
  static constexpr std::string_view CAMERQ_ZOOM_ANGLE = "CAMERQ_ZOOM_ANGLE";
  static constexpr std::string_view CAMERQ_ZOOM_DISTANCE = "CAMERQ_ZOOM_DISTANCE";
  static constexpr std::string_view CAMERQ_ZOOM_ANGLE_Y = "CAMERQ_ZOOM_ANGLE_Y";

  /// Both do nothing without an instance.
  static void Enable(bool on);
  static void CameraResetDefault();

  /// Takes the configuration's present values as the defaults.
  void InitZoom();
  /// Writes the defaults to the configuration and the settings store.
  void ResetDefault();
  void Clear() { gesture_ = {.cleared = true}; }

  Ref<GameConfig> gameConfig;
  float distanceRate = 0.13f;
  float rotationRate = 0.2f;
  int maxDistance = 14;
  int minDistance = 8;
  int maxAngle = 38;
  int minAngle = 32;
  float ameraLensRotationDefault = 0;
  float cameraAngleDefault = 0;
  float cameraDistanceDefault = 0;

 private:
  struct Gesture {
    bool cleared = false;
    bool _overUI = false;
    Vector3 _zoomPos;
    float _lastMag = 0;
    float _rotationPosX = std::numeric_limits<float>::lowest();
    bool _rotateTouch1 = false;
    bool _rotateTouch2 = false;
  };

  void OnCreate() override;
  void Start() override { InitZoom(); }

  Gesture gesture_;
  bool hasDefaults_ = false;
};

}  // namespace kelt
