#pragma once

#include "platform/animation/clip_data.h"
#include "platform/world/content/asset.h"

namespace kelt {

/// Keyed motion for a tree of objects, played by an Animator or a ClipPlayer.
class AnimationClip final : public Asset {
 public:
  /// Throws for an invalid track.
  explicit AnimationClip(ClipData data);

  /// In seconds.
  float length() const { return length_; }
  bool isLooping() const { return data_.loop; }
  const std::vector<AnimationTrack>& tracks() const { return data_.tracks; }

 private:
  ClipData data_;
  float length_;
};

}  // namespace kelt
