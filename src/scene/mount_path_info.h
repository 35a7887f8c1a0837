#pragma once

#include <string>

#include "platform/world/component.h"

namespace kelt {

/// A waypoint of a mount's route through a scene. Only scripts read it.
class MountPathInfo final : public Component {
 public:
  int GetId() const { return id; }

  static inline int ClassCount = 0;

  std::string trigger_type;
  std::string trigger_value;
  std::string mount_id;
  float camera_x = 0, camera_y = 2, camera_z = 0;
  /// In degrees.
  float camera_rotate_x = 35, camera_rotate_y = -45, camera_rotate_z = 0;
  Ref<Transform> next_target;
  int id = ClassCount++;
};

}  // namespace kelt
