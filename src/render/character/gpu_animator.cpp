/*
 * Plays baked clips by time and passes the clip and frame numbers to the shader through a property
 * block. Update moves the time on, handles the end of the clip, works out the frame and sends it
 * with ShowFrame. Play, SetAnimIndex and SetFrameIndex only change the state and send nothing
 * themselves. SetMpbFloat writes to the same block, so its values go out along with the frame.
 */
#include "render/character/gpu_animator.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/gfx/renderers/renderer.h"
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"

namespace kelt {

void GPUAnimator::OnCreate() {
  renderer = GetComponent<Renderer>();
  // Both blocks take their memory here, and not in the first step.
  ShowFrame();
}

void GPUAnimator::Update() {
  if (!CheckAnimIndex(animIndex) || isPaused) return;
  const ClipInfo& clip = animClipInfos[animIndex];
  time += Time::deltaTime();
  if (time > clip.length) {
    const bool handsOver = clip.name == "attack01";
    if (handsOver) animIndex = defaultAnimIndex;
    // With a length of 1 and a time of 1.02, a looping clip starts again at 0 and drops the 0.02,
    // while another stays at 1 and holds its last frame.
    time = handsOver || clip.isLooping ? 0 : clip.length;
  }
  // After a hand-over `clip` is still the old one, but the time is 0, so the frame is 0 at either
  // rate. Otherwise 0.5 seconds at 30 frames per second give frame 15.
  frameIndex = FloorToInt(clip.frameRate * time);
  ShowFrame();
}

void GPUAnimator::Play(std::string_view animName) {
  // If two clips share a name, the first one plays.
  const auto found = std::ranges::find(animClipInfos, animName, &ClipInfo::name);
  if (found == animClipInfos.end()) return Log::Warning("Animation not found: {}", animName);
  SetAnimIndex(static_cast<int>(found - animClipInfos.begin()));
  time = 0;
  isPaused = false;
}

void GPUAnimator::SetAnimIndex(int value) {
  if (!CheckAnimIndex(value)) return;
  animIndex = value;
  frameIndex = 0;
}

void GPUAnimator::SetFrameIndex(int value) {
  if (!CheckAnimIndex(animIndex)) return;
  const ClipInfo& clip = animClipInfos[animIndex];
  // The upper end is allowed: a clip of 1 second at 30 frames per second takes 0 to 30, and 30 is
  // the frame that Update holds at its end.
  if (value < 0 || value > FloorToInt(clip.length * clip.frameRate)) {
    return Log::Warning("Invalid frame index: {}", value);
  }
  frameIndex = value;
}

void GPUAnimator::SetMpbFloat(std::string_view propertyName, float value) {
  mpb.SetFloat(propertyName, value);
  ApplyBlock();
}

bool GPUAnimator::CheckAnimIndex(int value) const {
  const bool valid = value >= 0 && value < std::ssize(animClipInfos);
  if (!valid) Log::Warning("Invalid animation index: {}", value);
  return valid;
}

void GPUAnimator::ShowFrame() {
  // Static, so the ids are made once and not in each step.
  static const PropertyId PIDFrameIndex = "_FrameIndex", PIDAnimIndex = "_AnimIndex";
  mpb.SetFloat(PIDFrameIndex, static_cast<float>(frameIndex));
  mpb.SetFloat(PIDAnimIndex, static_cast<float>(animIndex));
  ApplyBlock();
}

void GPUAnimator::ApplyBlock() {
  if (renderer) renderer->SetPropertyBlock(mpb);
}

// Has to be a friend of the class, because isPaused is private.
void DescribeGPUAnimator(reflect::Registry& types) {
  types.Class<GPUAnimator, Component>("GPUAnimator")
      .Stored("animClipInfos", &GPUAnimator::animClipInfos)
      .Stored("defaultAnimIndex", &GPUAnimator::defaultAnimIndex)
      .Method("Play", &GPUAnimator::Play)
      .Method("SetAnimIndex", &GPUAnimator::SetAnimIndex)
      .Method("SetFrameIndex", &GPUAnimator::SetFrameIndex)
      .Method("SetMpbFloat", &GPUAnimator::SetMpbFloat)
      .Method("Update", &GPUAnimator::Update)
      .Internal()
      .Field("isPaused", &GPUAnimator::isPaused);

  using ClipInfo = GPUAnimator::ClipInfo;
  types.Class<ClipInfo>("GPUAnimator.ClipInfo")
      .Constructor()
      .Stored("name", &ClipInfo::name)
      .Stored("length", &ClipInfo::length)
      .Stored("frameRate", &ClipInfo::frameRate)
      .Stored("isLooping", &ClipInfo::isLooping);
}

}  // namespace kelt
