/*
 * Connects the animation classes to the rest of the engine. `DescribeAnimation` registers their
 * fields, properties and methods by name, and `InstallAnimation` registers the asset formats and
 * the per-frame step. Clips have an import step that turns source text into encoded bytes, and a
 * load step that decodes those bytes into an `AnimationClip`.
 */
#include "platform/animation/animation_types.h"

#include "platform/animation/animated_effect.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_source.h"
#include "platform/animation/override_controller.h"
#include "platform/base/time.h"
#include "platform/reflect/registry.h"
#include "platform/world/content/asset_format.h"
#include "platform/world/frame_loop.h"
#include "platform/world/running_components.h"

namespace kelt {
namespace {

// The strings are the names by which members are looked up, so renaming a C++ member does not
// require changing its string.
void DescribeControllers(reflect::Registry& types) {
  types.Class<AnimatorState>("AnimatorState")
      .Constructor()
      .Stored("name", &AnimatorState::name)
      .Stored("clip", &AnimatorState::clip)
      .Stored("speed", &AnimatorState::speed)
      .Stored("next", &AnimatorState::next)
      .Stored("nextFade", &AnimatorState::nextFade);

  // Reads through the virtual `states()`, so a subclass that overrides it reports its own list
  // here.
  types.Class<AnimatorController, Asset>("AnimatorController")
      .Constructor()
      .Stored("states", &AnimatorController::states, &AnimatorController::SetStates);

  types.Class<OverrideController, AnimatorController>("OverrideController")
      .Constructor()
      .Property("baseController", &OverrideController::baseController, &OverrideController::SetBaseController)
      .Method("GetClip", &OverrideController::GetClip)
      .Method("SetClip", &OverrideController::SetClip);
}

void DescribePlayers(reflect::Registry& types) {
  types.Class<Animator, Component>("Animator")
      .Stored("controller", &Animator::controller, &Animator::SetController)
      .Stored("speed", &Animator::speed)
      .Property("currentState", &Animator::currentState)
      .Property("normalizedTime", &Animator::normalizedTime)
      .Property("isFading", &Animator::isFading)
      .Method("Play", &Animator::Play)
      .Method("CrossFade", &Animator::CrossFade)
      .Method("Advance", &Animator::Advance)
      .Method("HasState", &Animator::HasState)
      .Method("Rebind", &Animator::Rebind);

  // `Play` has two overloads under one name, so each is selected by its parameter list.
  types.Class<ClipPlayer, Component>("ClipPlayer")
      .Stored("clip", &ClipPlayer::clip)
      .Stored("clips", &ClipPlayer::clips)
      .Stored("playAutomatically", &ClipPlayer::playAutomatically)
      .Stored("speed", &ClipPlayer::speed)
      .Property("isPlaying", &ClipPlayer::isPlaying)
      .Property("time", &ClipPlayer::time)
      .Method("Play", Overload<>(&ClipPlayer::Play), Overload<std::string_view>(&ClipPlayer::Play))
      .Method("Stop", &ClipPlayer::Stop);

  types.Class<AnimatedEffect, ClipPlayer>("AnimatedEffect")
      .Property("isRunning", &AnimatedEffect::isRunning)
      .Method("Replay", &AnimatedEffect::Replay);
}

void ImportClip(ImportContext& context) {
  // `Encode` validates each track, so a source with an invalid one fails at import and emits
  // nothing. The format name is the one registered for loading below.
  context.Emit(ClipData::kFormat, ReadClipSource(Json::Parse(AsText(context.bytes()))).Encode());
}

}  // namespace

void DescribeAnimation(reflect::Registry& types) {
  types.Class<AnimationClip, Asset>("AnimationClip")
      .Property("length", &AnimationClip::length)
      .Property("isLooping", &AnimationClip::isLooping);
  DescribeControllers(types);
  DescribePlayers(types);
}

void InstallAnimation() {
  static bool installed = false;
  // The exchange sets the flag and returns its old value, so a second call leaves here. Without it
  // the formats and the frame handler would be added twice.
  if (std::exchange(installed, true)) return;

  // `load` receives what `import` emitted, so a change to the encoding has to be made in both
  // `ClipData::Encode` and `ClipData::Decode`.
  AssetFormats::Add({
      .name = std::string(ClipData::kFormat),
      .type = &reflect::ClassOf<AnimationClip>(),
      .extensions = {".anim"},
      .import = ImportClip,
      .load = [](LoadContext& context) { return New<AnimationClip>(ClipData::Decode(context.bytes())); },
  });
  AssetFormats::AddDescribed("controller", reflect::ClassOf<AnimatorController>(), ".controller");

  // Static because the frame handler goes on using it after this function has returned; the lambda
  // needs no capture for it.
  static RunningComponents<Animated> running;
  // Covers every running component that derives from `Animated`, not just `Animator`, and hands
  // each the same scaled frame time.
  FrameLoop::On(FramePhase::Animate).Add([] {
    running.ForEach([](Animated& animated) { animated.Advance(Time::deltaTime()); });
  });
}

}  // namespace kelt
