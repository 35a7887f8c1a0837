#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/particles/particle_renderer.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

constexpr Vector3 kWorldGravity{0, -9.81f, 0};

// These bound the work of one call, whatever a script or a template asks for.
constexpr int kMostParticles = 100'000;
constexpr float kShortestDuration = 0.05f;
constexpr float kLongestRun = 120;

// Emission makes room only between steps, so a long run is cut into steps of this length.
constexpr float kLongestStep = 1 / 15.0f;

size_t Capacity(const ParticleSystem& system) { return Clamp(system.maxParticles, 0, kMostParticles); }

float CycleLength(const ParticleSystem& system) { return std::fmax(system.duration, kShortestDuration); }

void Fly(Particle& particle, Vector3 gravity, float seconds) {
  particle.position += (particle.velocity + gravity * (seconds / 2)) * seconds;
  particle.velocity += gravity * seconds;
  particle.remainingLifetime -= seconds;
}

bool IsDead(const Particle& particle) { return !(particle.remainingLifetime > 0); }

}  // namespace

template <class Action>
void ParticleSystem::ForEachSystem(bool withChildren, Action action) {
  if (!withChildren) return action(*this);
  for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) {
    if (!system.isActiveAndEnabled()) return;
    if (!system.isPaused() && !system.emitting_) system.Rewind();
    system.state_ = State::Playing;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) {
    if (system.isPlaying()) system.state_ = State::Paused;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) {
    system.emitting_ = false;
    if (system.isPaused()) system.Clear(false);
    if (system.particles_.empty()) system.state_ = State::Stopped;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.SetParticles({}); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  ForEachSystem(withChildren, [&](ParticleSystem& system) {
    if (restart) system.Clear(false);
    if (restart || system.isStopped()) system.Rewind();
    system.Step(seconds);
    system.state_ = State::Paused;
  });
}

void ParticleSystem::SetParticles(std::vector<Particle> particles) {
  std::erase_if(particles, IsDead);
  particles.resize(std::min(particles.size(), Capacity(*this)));
  particles_ = std::move(particles);
  if (isStopped() && !particles_.empty()) state_ = State::Playing;
  ParticlesChanged();
}

Matrix4x4 ParticleSystem::simulationToWorld() const {
  return simulationSpace == ParticleSpace::Local ? emitterToWorld() : Matrix4x4::Identity();
}

Vector3 ParticleSystem::sizeScale() const {
  if (scalingMode == ParticleScalingMode::Hierarchy) return transform().lossyScale();
  return scalingMode == ParticleScalingMode::Local ? transform().localScale() : Vector3::One();
}

void ParticleSystem::Advance(float deltaTime) {
  if (!isPlaying()) return;
  Step(deltaTime);
  if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::OnEnable() {
  if (playOnCreate) Play(false);
}

void ParticleSystem::OnDisable() {
  Clear(false);
  Stop(false);
}

void ParticleSystem::Rewind() {
  emitting_ = true;
  delayLeft_ = std::fmax(startDelay.Evaluate(0, random_.Value()), 0.0f);
  time_ = 0;
  owed_ = 0;
}

void ParticleSystem::Step(float seconds) {
  if (!(seconds > 0)) return;
  seconds = std::min(seconds, kLongestRun);
  const int steps = CeilToInt(seconds / kLongestStep);
  for (int i = 0; i < steps; ++i) {
    Age(seconds / steps);
    Emit(seconds / steps);
  }
  ParticlesChanged();
}

void ParticleSystem::Age(float seconds) {
  const Vector3 pull = gravity();
  for (Particle& particle : particles_) Fly(particle, pull, seconds);
  std::erase_if(particles_, IsDead);
}

void ParticleSystem::Emit(float seconds) {
  const float waited = std::min(seconds, delayLeft_);
  delayLeft_ -= waited;
  seconds -= waited;

  const float cycle = CycleLength(*this);
  while (emitting_ && seconds > 0) {
    const bool endsCycle = seconds >= cycle - time_;
    const float span = endsCycle ? std::max(cycle - time_, 0.0f) : seconds;
    seconds -= span;
    if (emissionEnabled) EmitWithinCycle(span, seconds);
    time_ = endsCycle && loop ? 0 : time_ + span;
    if (endsCycle && !loop) emitting_ = false;
  }
}

// Each particle is born at its own moment within the span, so that a stream stays even at any frame rate.
void ParticleSystem::EmitWithinCycle(float seconds, float timeAfter) {
  const auto room = [this] { return static_cast<int>(Capacity(*this)) - particleCount(); };
  for (const ParticleBurst& burst : bursts) {
    if (!(burst.time >= time_ && burst.time < time_ + seconds)) continue;
    for (int left = std::min(burst.count, room()); left > 0; --left) Spawn(time_ + seconds - burst.time + timeAfter);
  }

  const float rate = rateOverTime.Evaluate(time_ / CycleLength(*this), random_.Value());
  if (!(rate > 0) || !std::isfinite(rate)) return;
  const float due = std::floor(owed_ += rate * seconds);
  owed_ -= due;
  for (int left = std::min(TruncateToInt(due), room()); left > 0; --left) Spawn((owed_ + left - 1) / rate + timeAfter);
}

void ParticleSystem::Spawn(float age) {
  const float when = time_ / CycleLength(*this);
  const auto draw = [&](const MinMaxCurve& value) { return value.Evaluate(when, random_.Value()); };

  Particle particle{.startColor = startColor, .rotation = draw(startRotation)};
  particle.startLifetime = particle.remainingLifetime = draw(startLifetime);
  particle.SetStartSize(draw(startSize));
  if (startSize3D) particle.startSize3D = {particle.startSize(), draw(startSizeY), draw(startSizeZ)};
  PlaceOnShape(particle, draw(startSpeed));
  Fly(particle, gravity(), age);
  if (!IsDead(particle)) particles_.push_back(particle);
}

void ParticleSystem::PlaceOnShape(Particle& particle, float speed) {
  const float turn = random_.Range(0.0f, 2 * kPi);
  const auto leaning = [turn](float sine, float cosine) {
    return Vector3{sine * std::cos(turn), sine * std::sin(turn), cosine};
  };
  Vector3 position, direction = Vector3::Forward();
  if (shape == EmitterShape::Sphere) {
    const float z = random_.Range(-1.0f, 1.0f);
    direction = leaning(std::sqrt(1 - z * z), z);
    position = direction * (radius * std::cbrt(random_.Value()));
  } else if (shape == EmitterShape::Box) {
    for (int axis = 0; axis < 3; ++axis) position[axis] = boxSize[axis] * random_.Range(-0.5f, 0.5f);
  } else {
    const float outward = std::sqrt(random_.Value());
    position = leaning(radius * outward, 0);
    direction = leaning(std::sin(outward * angle * kDegToRad), std::cos(outward * angle * kDegToRad));
  }

  if (scalingMode == ParticleScalingMode::Shape) position = Vector3::Scale(position, transform().lossyScale());
  const Matrix4x4 toSimulation = simulationSpace == ParticleSpace::Local ? Matrix4x4::Identity() : emitterToWorld();
  particle.position = toSimulation.MultiplyPoint3x4(position);
  particle.velocity = toSimulation.MultiplyVector(direction * speed);
}

Vector3 ParticleSystem::gravity() const {
  if (gravityModifier == 0) return {};
  const Vector3 pull = kWorldGravity * gravityModifier;
  return simulationSpace == ParticleSpace::Local ? transform().InverseTransformDirection(pull) : pull;
}

Matrix4x4 ParticleSystem::emitterToWorld() const {
  if (scalingMode == ParticleScalingMode::Hierarchy) return transform().localToWorldMatrix();
  return Matrix4x4::TRS(transform().position(), transform().rotation(), sizeScale());
}

void ParticleSystem::ParticlesChanged() {
  if (const Ref<ParticleRenderer> renderer = GetComponent<ParticleRenderer>()) renderer->InvalidateBounds();
}

}  // namespace kelt
