#pragma once

#include "platform/world/component.h"

namespace kelt {

/// The ears of the world: spatial sounds are heard from the listener that was enabled last. Without one, they are heard
/// as if they were close by.
class AudioListener final : public Component {
 public:
  static Ref<AudioListener> current();

  /// The volume of everything, from 0 to 1.
  static float volume();
  static void SetVolume(float volume);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kelt
