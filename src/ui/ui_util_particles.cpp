/*
 * Scales, measures, plays and pauses the particle systems, trails and animators of an effect as
 * one unit. Scaling works out a single factor, applies it to the sizes and returns it, so that the
 * caller can later pass it to the reset. Nothing here remembers that a factor was applied: scaling
 * again multiplies again. Systems that follow the hierarchy's scale are left out of the size
 * changes.
 */
#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/base/error.h"
#include "platform/gfx/renderers/trail_renderer.h"
#include "platform/gui/widgets/ui_root.h"
#include "platform/particles/particle_system.h"
#include "ui/ui_util.h"

namespace kelt {
namespace {

constexpr float kDesignHeight = 750;
constexpr float kEndless = -1;

// A null object gives an empty list, so loops over it simply do nothing.
template <class T>
std::vector<Ref<T>> AllIn(const Ref<SceneObject>& go) {
  return go ? go->GetComponentsInChildren<T>(true) : std::vector<Ref<T>>();
}

// The others follow their objects' scale by themselves.
std::vector<Ref<ParticleSystem>> UnscaledSystems(const Ref<SceneObject>& go) {
  std::vector<Ref<ParticleSystem>> systems = AllIn<ParticleSystem>(go);
  std::erase_if(systems, [](const auto& system) { return system->scalingMode == ParticleScalingMode::Hierarchy; });
  return systems;
}

void ScaleByMode(MinMaxCurve& size, float toScale) {
  // Sizes that follow curves stay as they are.
  if (size.mode != CurveMode::Constant && size.mode != CurveMode::TwoConstants) return;
  size.multiplier *= toScale;
  size.constantMin *= toScale;
}

void ScaleParticleByStartSizeMode(ParticleSystem& particle, float toScale) {
  // The first size counts in both cases; Y and Z matter only when the system uses separate axes.
  ScaleByMode(particle.startSize, toScale);
  if (!particle.startSize3D) return;
  ScaleByMode(particle.startSizeY, toScale);
  ScaleByMode(particle.startSizeZ, toScale);
}

void ScaleCreatedParticle(ParticleSystem& particle, float toScale) {
  std::vector<Particle> living = particle.GetParticles();
  for (Particle& each : living) each.startSize3D = each.startSize3D * toScale;
  // The list is a copy, so the changed particles have to be written back.
  particle.SetParticles(std::move(living));
}

// What is yet to be emitted, and the trails.
void ScaleSizes(const Ref<SceneObject>& go, float factor) {
  for (const Ref<ParticleSystem>& system : UnscaledSystems(go)) ScaleParticleByStartSizeMode(*system, factor);
  for (const Ref<TrailRenderer>& trail : AllIn<TrailRenderer>(go)) {
    trail->SetWidthMultiplier(trail->widthMultiplier() * factor);
  }
}

// Gives the factor that was applied. One that came from dividing by 0 could never be undone.
float ScaleEffect(const Ref<SceneObject>& go, float factor) {
  // 1 tells the caller that nothing was scaled, and multiplying or dividing by it later does no
  // harm.
  if (!std::isfinite(factor)) return 1;
  ScaleSizes(go, factor);
  for (const Ref<ParticleSystem>& system : UnscaledSystems(go)) ScaleCreatedParticle(*system, factor);
  return factor;
}

void ScaleObject(Transform& transform, float factor) { transform.SetLocalScale(transform.localScale() * factor); }

void SetAnimatorSpeed(const Ref<SceneObject>& go, float speed) {
  for (const Ref<Animator>& animator : AllIn<Animator>(go)) animator->speed = speed;
}

// With delay 0.5, duration 5 and lifetime 3 the result is 5.5 if the system emits over time, and
// 3.5 if its rate is 0.
float LengthOf(const ParticleSystem& system) {
  const float lifetime = system.startLifetime.multiplier;
  return system.startDelay.multiplier +
         (system.rateOverTime.multiplier > 0 ? std::max(system.duration, lifetime) : lifetime);
}

}  // namespace

// The longest emitting system decides. The result is -1 if there is an animator or a looping
// emitter, and also if no system emits at all, because the maximum starts from that value.
float UIUtil::GetParticleSystemLength(const Transform& transform) {
  if (transform.GetComponentInChildren<Animator>()) return kEndless;
  float length = kEndless;
  for (const Ref<ParticleSystem>& system : transform.GetComponentsInChildren<ParticleSystem>()) {
    if (!system->emissionEnabled) continue;
    if (system->loop) return kEndless;
    length = std::max(length, LengthOf(*system));
  }
  return length;
}

float UIUtil::ScaleParticleSystem(const Ref<SceneObject>& go, bool locals) {
  if (!go) return 0;
  // The x scale stands for all axes. The transform itself is only read here, so undoing this must
  // not scale it either.
  return ScaleEffect(go, locals ? go->transform().localScale().x : go->transform().lossyScale().x);
}

float UIUtil::ScaleParticleSystem(const Ref<SceneObject>& go, float scale) {
  if (!go) return 0;
  // The scale is a target, not a factor: going from a local x scale of 2 to 3 gives 1.5. A local
  // scale of 0 gives no finite factor, so ScaleEffect returns 1 and the object keeps its scale.
  const float factor = ScaleEffect(go, scale / go->transform().localScale().x);
  ScaleObject(go->transform(), factor);
  return factor;
}

float UIUtil::ScaleUIParticleSystem(const Ref<SceneObject>& go, bool locals) {
  if (!go || locals) return ScaleParticleSystem(go, locals);
  const Ref<UiRoot> root = uiroot();
  if (!root) Fail("There is no UI root");
  // Dividing by the root's scale leaves the effect's scale within the UI.
  const float scaleInUI = go->transform().lossyScale().x / root->transform().localScale().x;
  // A UI taller than the design shrinks the effect: scale 1 at a height of 1500 gives 1 / (1500 /
  // 750) = 0.5.
  return ScaleEffect(go, scaleInUI / (QelmSize().y / kDesignHeight));
}

// Takes the factor that scaling returned: 1.5 is undone by multiplying with 1 / 1.5. Set
// scaleTransform only if the transform was scaled too, as the form with a target scale does.
void UIUtil::ResetScaleParticleSystem(const Ref<SceneObject>& go, float scale, bool scaleTransform) {
  const float inverse = scale != 0 ? 1 / scale : 0;
  if (!go || !std::isfinite(inverse)) return;
  ScaleSizes(go, inverse);
  if (scaleTransform) ScaleObject(go->transform(), inverse);
}

void UIUtil::PlayParticleSystem(const Ref<SceneObject>& go) {
  for (const Ref<ParticleSystem>& system : AllIn<ParticleSystem>(go)) system->Play(false);
  // Undoes the 0 set by pausing. The speed becomes 1, whatever it was before the pause.
  SetAnimatorSpeed(go, 1);
}

void UIUtil::StopParticleSystem(const Ref<SceneObject>& go) {
  for (const Ref<ParticleSystem>& system : AllIn<ParticleSystem>(go)) system->Simulate(0, false, true);
}

void UIUtil::PauseParticleSystem(const Ref<SceneObject>& go) {
  for (const Ref<ParticleSystem>& system : AllIn<ParticleSystem>(go)) system->Pause(false);
  SetAnimatorSpeed(go, 0);
}

}  // namespace kelt
