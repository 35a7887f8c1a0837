#pragma once

#include "platform/world/scene_object.h"

namespace kelt {

/// Hides its object at the first frame, and shows it again later.
class Delay final : public Component {
 public:
  /// In scaled seconds.
  float delayTime = 1;

 private:
  void Start() override {
    Invoke("DelayFunc", delayTime, [this] { owner().SetActive(true); });
    owner().SetActive(false);
  }
};

}  // namespace kelt
