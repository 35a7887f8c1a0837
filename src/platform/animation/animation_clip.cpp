/*
 * Takes the length from the latest key, then validates each track, throwing at the first invalid
 * one.
 */
#include "platform/animation/animation_clip.h"

namespace kelt {

AnimationClip::AnimationClip(ClipData data) : data_(std::move(data)), length_(data_.length()) {
  for (const AnimationTrack& track : data_.tracks) track.Validate();
}

}  // namespace kelt
