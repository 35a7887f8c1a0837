/*
 * Plays particle systems through frames, Simulate, templates and Lua, then checks counts, sizes
 * and positions of the living particles; a second fixture adds a camera and checks the pixels
 * drawn. Tests begin with a system whose radius and angle are zero, so that particles leave one
 * point along one line. Simulate starts the effect afresh and leaves it paused, so a test that
 * wants time to run on afterwards must call Play.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/screen.h"
#include "platform/particles/particle_renderer.h"
#include "platform/particles/particle_system.h"
#include "platform/script/lua_machine.h"
#include "platform/world/scene_object.h"
#include "support/pixels.h"
#include "support/project.h"
#include "support/vectors.h"
#include "support/world_test.h"

namespace kelt::test {
namespace {

using testing::AllOf;
using testing::Each;
using testing::Ge;
using testing::Le;

class ParticlesTest : public WorldTest {
 protected:
  static Ref<ParticleSystem> NewSystem() {
    const Ref<ParticleSystem> made = SceneObject::Create("sparks")->AddComponent<ParticleSystem>();
    made->radius = made->angle = 0;
    return made;
  }

  // Steps of an eighth of a second add up without rounding error, but other lengths are rounded:
  // 1.375 is 11 steps, while 0.3 would become 2 steps, or 0.25 seconds.
  void Run(float seconds) { Step(RoundToInt(seconds * 8), 0.125); }

  void Restart() {
    system->Simulate(0);
    system->Play();
  }

  std::vector<float> Sizes() const {
    std::vector<float> sizes;
    for (const Particle& particle : system->GetParticles()) sizes.push_back(particle.startSize());
    return sizes;
  }

  Ref<ParticleSystem> system = NewSystem();
};

TEST_F(ParticlesTest, WaitsEmitsForItsDurationAndStopsWithItsLastParticle) {
  system->startDelay = MinMaxCurve::Constant(0.5f);
  system->rateOverTime = MinMaxCurve::Constant(16);
  system->startLifetime = MinMaxCurve::Constant(2);
  system->duration = 1;
  system->loop = false;
  Restart();

  // Births run from 0.5 to 1.5 seconds and a life lasts 2. At 2 seconds the full 16 are alive, at
  // 3.375 the last still lives, and by 3.625 it is gone, as it cannot outlast 3.5.
  Run(0.5f);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isPlaying());
  Run(1.5f);
  EXPECT_EQ(system->particleCount(), 16);
  Run(1.375f);
  EXPECT_TRUE(system->isPlaying());
  Run(0.25f);
  EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticlesTest, AStreamIsEvenHoweverLongTheFrame) {
  system->rateOverTime = MinMaxCurve::Constant(100);
  system->startSpeed = MinMaxCurve::Constant(10);
  // Births within one long frame must be spread over it. At speed 10 and rate 100 neighbours lie
  // 10 / 100 = 0.1 apart, the oldest first and farthest out. Rounding may cost one of the 30.
  Step(1, 0.3);
  const std::vector<Particle>& particles = system->GetParticles();
  ASSERT_GE(particles.size(), 29);
  for (size_t i = 1; i < particles.size(); ++i)
    EXPECT_NEAR(particles[i - 1].position.z - particles[i].position.z, 0.1, 1e-3);
}

TEST_F(ParticlesTest, BurstsComeOnceInEachLoopAndWithinTheLimit) {
  system->rateOverTime = {};
  system->bursts = {{0, 3}, {0.25f, 10}};
  system->duration = 0.5f;
  system->maxParticles = 30;
  // Loops of 0.5 seconds alternate bursts of 3 and 10, and the last sum, 39, is cut to 30. A burst
  // due exactly when a step ends waits for the next step, or the first count would be 13.
  for (const int expected : {3, 13, 16, 26, 29, 30}) {
    Run(0.25f);
    EXPECT_EQ(system->particleCount(), expected);
  }
  system->emissionEnabled = false;
  system->Clear();
  Run(1);
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticlesTest, StartSizesFollowTheirMode) {
  system->duration = 4;
  system->startSize = MinMaxCurve::Parse("2..3");
  system->Simulate(4);
  EXPECT_THAT(Sizes(), Each(AllOf(Ge(2), Le(3))));
  EXPECT_GT(std::ranges::max(Sizes()) - std::ranges::min(Sizes()), 0.3f);

  // The curve is read at the system's time over its duration: 2 of 4 seconds gives 0.5, times 10
  // is 5 for the newest particle. Sizes are sorted because the list runs from oldest to newest.
  system->startSize = {.mode = CurveMode::Curve, .multiplier = 10, .curve = Curve::Linear(0, 0, 1, 1)};
  system->Simulate(2);
  EXPECT_TRUE(std::ranges::is_sorted(Sizes()));
  EXPECT_NEAR(Sizes().back(), 5, 0.5);

  // Sizes fall between the two curves, from 2 * 3 = 6 to 2 * 4 = 8, while y takes its own value
  // from startSizeY.
  system->startSize = {CurveMode::TwoCurves, 2, 0, Curve::Linear(0, 4, 1, 4), Curve::Linear(0, 3, 1, 3)};
  system->startSize3D = true;
  system->startSizeY = MinMaxCurve::Parse("9");
  system->Simulate(2);
  EXPECT_THAT(Sizes(), Each(AllOf(Ge(6), Le(8))));
  EXPECT_EQ(system->GetParticles().front().startSize3D.y, 9);
}

TEST_F(ParticlesTest, PausesResumesAndStopsWithOrWithoutItsChildren) {
  const Ref<ParticleSystem> child = NewSystem();
  child->transform().SetParent(&system->transform());
  Run(1);
  const int count = system->particleCount();
  system->Pause(false);
  Run(1);
  EXPECT_EQ(system->particleCount(), count);
  EXPECT_GT(child->particleCount(), count);

  system->Play();
  Run(0.5f);
  // The paused second does not count: 1 + 0.5 = 1.5.
  EXPECT_FLOAT_EQ(system->time(), 1.5f);
  system->Stop();
  Run(1);
  EXPECT_FALSE(child->isStopped()) << "its particles live on";
  Run(4.25f);
  EXPECT_TRUE(system->isStopped() && child->isStopped());

  system->Play();
  Run(1);
  // Without children, only the parent is rewound and left paused, so the next second adds nothing
  // to it. The child keeps its particles until the parent's object is switched off.
  system->Simulate(0, false);
  Run(1);
  EXPECT_TRUE(system->isPaused());
  EXPECT_EQ(system->particleCount(), 0);
  system->owner().SetActive(false);
  EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticlesTest, WorldParticlesStayBehindAndFall) {
  system->simulationSpace = ParticleSpace::World;
  system->startSpeed = system->rateOverTime = {};
  system->bursts = {{0, 1}};
  system->gravityModifier = 2;
  system->transform().SetPosition({7, 0, 0});
  Run(0.5f);
  system->transform().SetPosition({-50, 0, 0});
  Run(0.5f);
  // Gravity is 2 * 9.81 and the particle is one second old, so it falls 19.62 / 2 = 9.81. Adding
  // up eight steps with the speed raised first would give 11.04 instead.
  const Vector3 position = system->simulationToWorld().MultiplyPoint3x4(system->GetParticles().at(0).position);
  EXPECT_THAT(position, IsAt({7, -9.81f, 0}));
}

TEST_F(ParticlesTest, AbsurdSettingsDoNotHangIt) {
  system->duration = 0;
  system->maxParticles = 10;
  system->rateOverTime = MinMaxCurve::Constant(1e30f);
  system->Simulate(INFINITY);
  EXPECT_LE(system->particleCount(), 10);
  system->duration = std::nanf("");
  system->maxParticles = -1;
  system->Simulate(1);
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticlesTest, ATemplateGivesNumbersRangesAndCurves) {
  constexpr std::string_view kSparks = R"({"components": [{
      "type": "ParticleSystem", "startLifetime": 2, "startSize": "4..5", "bursts": [{"time": 0, "count": 7}],
      "rateOverTime": {"mode": "Curve", "multiplier": 8, "curve": {"keys": [[0, 1], [1, 1]]}}}]})";
  system = Instantiate(TestProject().Load<SceneObject>("sparks.template", kSparks))->GetComponent<ParticleSystem>();
  Run(1);
  // The burst gives 7 and the rate 8 * 1 over one second gives 8, so 15; with a lifetime of 2 none
  // has died yet.
  EXPECT_THAT(Sizes(), AllOf(testing::SizeIs(15), Each(AllOf(Ge(4), Le(5)))));
  EXPECT_EQ(system->GetParticles().front().startLifetime, 2);
}

TEST_F(ParticlesTest, ScriptsRewriteTheLivingParticles) {
  LuaMachine lua;
  lua.Bind();
  // 1.1 seconds at a rate of 4 make 4 particles. The one whose remaining lifetime is set to 0 is
  // dropped by SetParticles, and the other three double from 3 to 6.
  lua.DoString(R"(
    local system = SceneObject.Find("sparks"):GetComponent("ParticleSystem")
    system.startSize = MinMaxCurve.Constant(3)
    system.rateOverTime.multiplier = 4
    system:Simulate(1.1)
    local particles = system:GetParticles()
    for _, particle in ipairs(particles) do particle.startSize = particle.startSize * 2 end
    particles[1].remainingLifetime = 0
    system:SetParticles(particles)
  )");
  EXPECT_THAT(Sizes(), testing::ElementsAre(6, 6, 6));
}

class ParticlePictureTest : public ParticlesTest {
 protected:
  ParticlePictureTest() {
    // From the side, so that only a square that turns to the camera can be seen.
    camera->transform().SetPosition({20, 0, 0});
    camera->transform().LookAt({});
    camera->orthographic = true;
    // Half the height of the view in world units, so that one unit covers 20 pixels whatever the
    // screen's size.
    camera->orthographicSize = static_cast<float>(Screen::height()) / 2 / kPixelsPerUnit;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    system->owner().AddComponent<ParticleRenderer>()->SetSharedMaterial(New<Material>(Shader::kParticles));
    // Leaves the system empty and paused, so the pictures show just what SetParticles puts in and
    // the frame in Picture ages nothing.
    system->Simulate(0);
  }

  Image Picture() {
    Step();
    return Screen::Capture();
  }

  static constexpr float kPixelsPerUnit = 20;
  Ref<Camera> camera = SceneObject::Create("camera")->AddComponent<Camera>();
};

TEST_F(ParticlePictureTest, DrawsEachParticleWhereItIsInItsSizeAndColour) {
  system->sizeOverLifetime = Curve::Linear(0, 1, 1, 3);
  system->alphaOverLifetime = Curve::Linear(0, 1, 1, 0);
  // Red is new: size 1, or 20 pixels, at full alpha. Green is halfway through its life: size 2, or
  // 40 pixels, and alpha 0.5, which over black gives {0, 0.5, 0}.
  system->SetParticles({
      {.position = {0, 2, -3}, .startColor = Color::Red()},
      {.position = {0, -1, 2}, .startColor = Color::Green(), .remainingLifetime = 0.5f},
  });
  const Image picture = Keep(Picture());

  const Rect young = FindPixels(picture, Color::Red()).value(), old = FindPixels(picture, {0, 0.5f, 0}).value();
  EXPECT_LT(Vector2::Distance(young.center(), camera->WorldToScreenPoint({0, 2, -3}).xy()), 1);
  EXPECT_EQ(young.size(), Vector2::One() * kPixelsPerUnit);
  EXPECT_EQ(old.size(), Vector2::One() * (2 * kPixelsPerUnit));

  system->transform().SetPosition({0, 1000, 0});
  EXPECT_EQ(CountPixels(Picture(), Color::Red()), 0);
  system->transform().SetPosition({});
  EXPECT_GT(CountPixels(Picture(), Color::Red()), 0) << "a paused system follows its object back into view";
}

TEST_F(ParticlePictureTest, TheScalingModeChoosesWhichScaleCounts) {
  const Ref<Transform> parent = &SceneObject::Create("parent")->transform();
  parent->SetLocalScale({3, 3, 3});
  system->transform().SetParent(parent, false);
  system->transform().SetLocalScale({2, 2, 2});
  using enum ParticleScalingMode;
  // Hierarchy multiplies both scales, 3 * 2 = 6, Local takes the system's own 2, and Shape leaves
  // the particle at 1, so the widths are 120, 40 and 20 pixels.
  for (const auto& [mode, units] : {std::pair(Hierarchy, 6), {Local, 2}, {Shape, 1}}) {
    system->scalingMode = mode;
    system->SetParticles({{.startColor = Color::Red()}});
    EXPECT_EQ(FindPixels(Picture(), Color::Red()).value().width, units * kPixelsPerUnit);
  }
}

}  // namespace
}  // namespace kelt::test
