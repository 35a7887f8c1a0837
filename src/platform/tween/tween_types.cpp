/*
 * Exposes tweens to the reflection registry and hooks them into the frame loop. `DescribeTween`
 * registers the enums, the chainable settings of a tween and the functions that start and kill
 * tweens; `InstallTween` makes the loop advance them.
 */
#include "platform/tween/tween_types.h"

#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"
#include "platform/world/frame_loop.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

void DescribeEase(reflect::Registry& types) {
  std::vector<std::pair<std::string, int>> rows{{"Linear", static_cast<int>(Ease::Linear)}};
  // The numbers are counted up, not read from the enum, so families and forms must follow its
  // order: `InSine` gets 2, `OutSine` 3, and `InOutBounce` 31.
  for (const char* family : {"Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Elastic", "Back", "Bounce"}) {
    for (const std::string form : {"In", "Out", "InOut"}) rows.emplace_back(form + family, rows.back().second + 1);
  }
  types.EnumFromRows<Ease>("Ease", rows);
}

}  // namespace

void DescribeTween(reflect::Registry& types) {
  DescribeEase(types);
  types.Enum<LoopType>("LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});

  // A member pointer carries no default arguments, so `WithDefaults` repeats those of the header
  // and has to change along with them.
  types.Class<Tween>("Tween")
      .Method("SetEase", &Tween::SetEase)
      .Method("SetId", &Tween::SetId)
      .Method("SetTarget", &Tween::SetTarget)
      .Method("SetDelay", &Tween::SetDelay)
      .Method("SetLoops", WithDefaults(&Tween::SetLoops, LoopType::Restart))
      .Method("SetUpdate", &Tween::SetUpdate)
      .Method("OnUpdate", &Tween::OnUpdate)
      .Method("OnStepComplete", &Tween::OnStepComplete)
      .Method("OnComplete", &Tween::OnComplete)
      .Method("Pause", &Tween::Pause)
      .Method("Play", &Tween::Play)
      .Method("Kill", WithDefaults(&Tween::Kill, false))
      .Method("IsActive", &Tween::IsActive)
      .Method("IsPlaying", &Tween::IsPlaying);

  types.Class<Tweens>("Tweens")
      .Method("Move", WithDefaults(&Tweens::Move, false))
      .Method("LocalMove", WithDefaults(&Tweens::LocalMove, false))
      .Method("LocalMoveY", WithDefaults(&Tweens::LocalMoveY, false))
      .Method("Scale", &Tweens::Scale)
      .Method("Rotate", &Tweens::Rotate)
      .Method("Jump", &Tweens::Jump)
      .Method("Float", &Tweens::Float)
      .Method("Vector", &Tweens::Vector)
      .Method("Kill", WithDefaults(&Tweens::Kill, false))
      .Method("KillById", WithDefaults(&Tweens::KillById, false))
      .Method("KillAll", WithDefaults(&Tweens::KillAll, false));
}

void InstallTween() {
  static bool installed = false;
  // A second call does nothing; otherwise each tween would advance twice a frame.
  if (std::exchange(installed, true)) return;
  FrameLoop::On(FramePhase::Animate).Add(&Tweens::Step);
  // Killing releases the callbacks and targets that tweens still hold at shutdown. The list
  // entries themselves are removed only by `Step`.
  FrameLoop::shutDown().Add([] { Tweens::KillAll(); });
}

}  // namespace kelt
