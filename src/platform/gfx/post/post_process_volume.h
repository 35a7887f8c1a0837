#pragma once

#include <vector>

#include "platform/gfx/post/post_process_profile.h"
#include "platform/world/component.h"

namespace kelt {

/// Puts a profile in force: everywhere, or inside the box collider beside it and, fading, around that.
class PostProcessVolume final : public Component {
 public:
  /// The enabled volumes, in the order they were enabled.
  static const std::vector<PostProcessVolume*>& running();

  /// From 0 to 1, for a layer whose trigger is at that point. Without a trigger only global volumes count.
  float InfluenceAt(const Ref<Transform>& trigger) const;

  Ref<PostProcessProfile> sharedProfile;
  bool isGlobal = false;
  float blendDistance = 0;
  float weight = 1;
  /// Higher ones are blended over lower ones.
  float priority = 0;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kelt
