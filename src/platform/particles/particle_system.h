#pragma once

#include <vector>

#include "platform/animation/animated.h"
#include "platform/base/math/color.h"
#include "platform/base/math/matrix.h"
#include "platform/base/random.h"
#include "platform/particles/min_max_curve.h"
#include "platform/world/component.h"

namespace kelt {

/// Which scale applies to a particle system.
enum class ParticleScalingMode {
  Hierarchy,  ///< the object's world scale
  Local,      ///< the object's own scale, without its parents'
  Shape,      ///< the world scale moves the start positions; sizes and speeds keep their values
};

/// Whether living particles move with their object.
enum class ParticleSpace { Local, World };

/// Where particles start, and which way they fly: a cone and a box along z, a sphere outwards.
enum class EmitterShape { Cone, Sphere, Box };

struct Particle {
  /// In the system's simulation space.
  Vector3 position;
  Vector3 velocity;
  /// A system without `startSize3D` uses x for all three.
  Vector3 startSize3D = Vector3::One();
  Color startColor = Color::White();
  /// About the line of sight, in degrees.
  float rotation = 0;
  float startLifetime = 1;
  float remainingLifetime = 1;

  float startSize() const { return startSize3D.x; }
  void SetStartSize(float size) { startSize3D = {size, size, size}; }
};

/// A number of particles at once, at a time within the system's duration.
struct ParticleBurst {
  float time = 0;
  int count = 0;
};

/// Emits and moves particles; the ParticleRenderer on its object draws them. Times are scaled seconds.
class ParticleSystem final : public Component, public Animated {
 public:
  float duration = 5;
  bool loop = true;
  /// Whether the system starts whenever it is enabled.
  bool playOnCreate = true;
  int maxParticles = 1000;
  ParticleScalingMode scalingMode = ParticleScalingMode::Local;
  ParticleSpace simulationSpace = ParticleSpace::Local;

  MinMaxCurve startDelay;
  MinMaxCurve startLifetime = MinMaxCurve::Constant(5);
  MinMaxCurve startSpeed = MinMaxCurve::Constant(5);
  MinMaxCurve startRotation;
  /// With `startSize3D`, this is the size along x.
  MinMaxCurve startSize = MinMaxCurve::Constant(1);
  MinMaxCurve startSizeY = MinMaxCurve::Constant(1);
  MinMaxCurve startSizeZ = MinMaxCurve::Constant(1);
  bool startSize3D = false;
  Color startColor = Color::White();

  bool emissionEnabled = true;
  /// Particles per second.
  MinMaxCurve rateOverTime = MinMaxCurve::Constant(10);
  std::vector<ParticleBurst> bursts;

  EmitterShape shape = EmitterShape::Cone;
  /// Of the cone's base and of the sphere.
  float radius = 1;
  /// Between the cone's axis and its side, in degrees.
  float angle = 25;
  Vector3 boxSize = Vector3::One();

  /// A share of the world's gravity.
  float gravityModifier = 0;
  /// Factors over a particle's life, from 0 to 1. A curve without keys changes nothing.
  Curve sizeOverLifetime;
  Curve alphaOverLifetime;

  // With `withChildren`, these also act on the systems of all descendants.

  /// Resumes a paused system and restarts one that has stopped emitting.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  /// Ends the emission. The living particles live on, unless the system is paused.
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  /// Runs the system for `seconds`, from its start with no particles when `restart` is set, and leaves it paused.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);

  /// A system plays until it has ended its emission and its last particle has died.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  /// Within the duration.
  float time() const { return time_; }

  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& GetParticles() const { return particles_; }
  /// Leaves out the dead, and those beyond `maxParticles`.
  void SetParticles(std::vector<Particle> particles);

  /// From the simulation space into the world.
  Matrix4x4 simulationToWorld() const;
  /// The factors that the scaling mode puts on the particles' sizes.
  Vector3 sizeScale() const;

  void Advance(float deltaTime) override;

 private:
  enum class State { Stopped, Playing, Paused };

  void OnEnable() override;
  void OnDisable() override;
  template <class Action>
  void ForEachSystem(bool withChildren, Action action);
  void Rewind();
  void Step(float seconds);
  void Age(float seconds);
  void Emit(float seconds);
  void EmitWithinCycle(float seconds, float timeAfter);
  void Spawn(float age);
  void PlaceOnShape(Particle& particle, float speed);
  Vector3 gravity() const;
  Matrix4x4 emitterToWorld() const;
  void ParticlesChanged();

  std::vector<Particle> particles_;
  Random random_{Random::shared().Next()};
  State state_ = State::Stopped;
  bool emitting_ = false;
  float delayLeft_ = 0;
  float time_ = 0;
  /// The fraction of a particle that the rate has built up.
  float owed_ = 0;
};

}  // namespace kelt
