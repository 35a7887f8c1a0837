#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/world/component.h"

namespace kelt {

/// Puts an effect on each of some bones of a character.
class Buff_Bone final : public Component {
 public:
  Ref<SceneObject> Role;
  /// The bones' names or paths, joined by ",".
  std::string guadian = "多个关节请用,隔开";
  /// A template for each bone.
  std::vector<Ref<SceneObject>> effect;
  /// The instance made last.
  Ref<SceneObject> nowEffectObj;

  /// By path below `parent`, or else below the first of its descendants that has one.
  static Ref<Transform> MyFindChild(Transform& parent, std::string_view name);

 private:
  void Start() override;
  void Attach(const Ref<SceneObject>& original, const std::string& boneName);
};

}  // namespace kelt
