#include "platform/particles/particles_types.h"

#include "platform/particles/particle_renderer.h"
#include "platform/particles/particle_system.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

void DescribeEnums(reflect::Registry& types) {
  types.Enum<CurveMode>("CurveMode", {{"Constant", CurveMode::Constant},
                                      {"Curve", CurveMode::Curve},
                                      {"TwoCurves", CurveMode::TwoCurves},
                                      {"TwoConstants", CurveMode::TwoConstants}});
  types.Enum<ParticleScalingMode>("ParticleScalingMode", {{"Hierarchy", ParticleScalingMode::Hierarchy},
                                                          {"Local", ParticleScalingMode::Local},
                                                          {"Shape", ParticleScalingMode::Shape}});
  types.Enum<ParticleSpace>("ParticleSpace", {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
  types.Enum<EmitterShape>(
      "EmitterShape", {{"Cone", EmitterShape::Cone}, {"Sphere", EmitterShape::Sphere}, {"Box", EmitterShape::Box}});
}

void DescribeRecords(reflect::Registry& types) {
  types.Class<MinMaxCurve>("MinMaxCurve")
      .Stored("multiplier", &MinMaxCurve::multiplier)
      .Stored("constantMin", &MinMaxCurve::constantMin)
      .Stored("mode", &MinMaxCurve::mode)
      .Stored("curve", &MinMaxCurve::curve)
      .Stored("curveMin", &MinMaxCurve::curveMin)
      .Property("constantMax", &MinMaxCurve::constantMax)
      .Method("Constant", &MinMaxCurve::Constant)
      .Method("Between", &MinMaxCurve::Between)
      .Method("Parse", &MinMaxCurve::Parse)
      .Method("Evaluate", &MinMaxCurve::Evaluate);

  types.Class<ParticleBurst>("ParticleBurst")
      .Constructor()
      .Stored("time", &ParticleBurst::time)
      .Stored("count", &ParticleBurst::count);

  types.Class<Particle>("Particle")
      .Constructor()
      .Field("position", &Particle::position)
      .Field("velocity", &Particle::velocity)
      .Property("startSize", &Particle::startSize, &Particle::SetStartSize)
      .Field("startSize3D", &Particle::startSize3D)
      .Field("startColor", &Particle::startColor)
      .Field("rotation", &Particle::rotation)
      .Field("startLifetime", &Particle::startLifetime)
      .Field("remainingLifetime", &Particle::remainingLifetime);
}

void DescribeSystem(reflect::Registry& types) {
  using System = ParticleSystem;
  types.Class<System, Component>("ParticleSystem")
      .Stored("duration", &System::duration)
      .Stored("loop", &System::loop)
      .Stored("playOnCreate", &System::playOnCreate)
      .Stored("maxParticles", &System::maxParticles)
      .Stored("scalingMode", &System::scalingMode)
      .Stored("simulationSpace", &System::simulationSpace)
      .Stored("startDelay", &System::startDelay)
      .Stored("startLifetime", &System::startLifetime)
      .Stored("startSpeed", &System::startSpeed)
      .Stored("startRotation", &System::startRotation)
      .Stored("startSize", &System::startSize)
      .Stored("startSizeY", &System::startSizeY)
      .Stored("startSizeZ", &System::startSizeZ)
      .Stored("startSize3D", &System::startSize3D)
      .Stored("startColor", &System::startColor)
      .Stored("emissionEnabled", &System::emissionEnabled)
      .Stored("rateOverTime", &System::rateOverTime)
      .Stored("bursts", &System::bursts)
      .Stored("shape", &System::shape)
      .Stored("radius", &System::radius)
      .Stored("angle", &System::angle)
      .Stored("boxSize", &System::boxSize)
      .Stored("gravityModifier", &System::gravityModifier)
      .Stored("sizeOverLifetime", &System::sizeOverLifetime)
      .Stored("alphaOverLifetime", &System::alphaOverLifetime)
      .Property("isPlaying", &System::isPlaying)
      .Property("isPaused", &System::isPaused)
      .Property("isStopped", &System::isStopped)
      .Property("time", &System::time)
      .Property("particleCount", &System::particleCount)
      .Method("Play", WithDefaults(&System::Play, true))
      .Method("Pause", WithDefaults(&System::Pause, true))
      .Method("Stop", WithDefaults(&System::Stop, true))
      .Method("Clear", WithDefaults(&System::Clear, true))
      .Method("Simulate", WithDefaults(&System::Simulate, true, true))
      .Method("GetParticles", &System::GetParticles)
      .Method("SetParticles", &System::SetParticles);
}

}  // namespace

void DescribeParticles(reflect::Registry& types) {
  DescribeEnums(types);
  DescribeRecords(types);
  DescribeSystem(types);
  types.Class<ParticleRenderer, Renderer>("ParticleRenderer");
}

}  // namespace kelt
