#pragma once

#include <string>
#include <vector>

#include "platform/world/scene_object.h"

namespace kelt {

class Atlas;

/// Shows in turn, on the sprite of its object, the atlas's sprites whose names begin with `namePrefix`. Shorter names
/// come first, so "run10" follows "run9". It runs in unscaled time.
class SpriteAnimation : public Component {
 public:
  int framesPerSecond = 30;
  bool loop = true;

  const std::string& namePrefix() const { return namePrefix_; }
  void SetNamePrefix(const std::string& prefix);
  bool isPlaying() const { return playing_; }
  void Play() { playing_ = true; }
  void Pause() { playing_ = false; }
  /// Plays from the first frame.
  void Restart();

 private:
  void Update() override;

  std::string namePrefix_;
  Ref<Atlas> framesOf_;
  std::vector<std::string> frames_;
  /// In frames.
  float position_ = 0;
  bool playing_ = true;
};

}  // namespace kelt
