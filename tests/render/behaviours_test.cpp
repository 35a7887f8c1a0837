/*
 * Spawns props from JSON templates, steps the game by fixed amounts and checks positions, pixels,
 * activity or global shader state at chosen moments. Many of those moments are picked to fall
 * clearly before or after a delay, a clip's end or a particle's death, so step counts and the
 * durations in the templates have to be changed together.
 */
#include <algorithm>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/base/time.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/particles/particle_system.h"
#include "render/behaviours/animation_sprite_sheet.h"
#include "render/behaviours/buff_bone.h"
#include "render/behaviours/effect_node_control.h"
#include "render/behaviours/jarn_change_start_time.h"
#include "render/render_test.h"
#include "support/vectors.h"

namespace kelt::test {
namespace {

/// Behaviours come from templates, as the artists' do.
class BehaviourTest : public RenderTest {
 protected:
  // Each call writes a file name of its own, so no prop comes from an earlier one's template. The
  // position (1, 2, 3) shows whether a behaviour moves relative to where its object stood.
  Ref<SceneObject> Spawn(const std::string& components, const std::string& children = "") {
    return Instantiate(project.Load<SceneObject>(
        fmt::format("Prop{}.template", ++count_),
        fmt::format(R"({{"position": [1, 2, 3], "components": [{}], "children": [{}]}})", components, children)));
  }
  static Ref<AnimationClip> ClipOf(float seconds) {
    const AnimationTrack track{
        .property = "localPosition", .width = 3, .times = {0, seconds}, .values = {0, 0, 0, 1, 0, 0}};
    return New<AnimationClip>(ClipData{{track}, false});
  }

  const std::string kRenderer = R"({"type": "MeshRenderer", "sharedMaterials": ["@Default-Material"]})";
  // The last particle can start at 0.5 s and lives for 0.5 s, so the burst is over after 1 s.
  const std::string kBurst = R"({"type": "ParticleSystem", "loop": false, "duration": 0.5, "startLifetime": "0.5"})";

 private:
  int count_ = 0;
};

TEST_F(BehaviourTest, ASpriteSheetShowsTheCellOfTheGamesTime) {
  Image cells = Image::Filled(2, 2, {255, 255, 255});
  cells.At(0, 1) = {255, 0, 0};
  cells.At(1, 1) = {0, 255, 0};
  cells.At(0, 0) = {0, 0, 255};
  const Ref<MeshRenderer> square = MakeSquare(Color::White());
  const Ref<Material> shared = square->sharedMaterial();
  shared->SetMainTexture(New<Texture2D>(std::move(cells)));
  // Without point filtering neighbouring cells would blend at their edges, and the exact count of
  // 400 pixels would fail.
  shared->mainTexture()->SetFilterMode(FilterMode::Point);
  const Ref<AnimationSpriteSheet> sheet = square->owner().AddComponent<AnimationSpriteSheet>();
  sheet->uvX = 2;
  sheet->fps = 4;

  const Color inOrder[] = {Color::Red(), Color::Green(), Color::Blue(), Color::White()};
  for (int frame = 0; frame < 5; ++frame) {
    Step(1, 0.25);
    // The index follows the clock: 0.5 s * 4 cells a second is cell 2, blue. Row y = 1 is shown
    // before y = 0, and five frames are enough to wrap round.
    const Color expected = inOrder[static_cast<int>(Time::time() * 4) % 4];
    EXPECT_EQ(CountPixels(Screen::Capture(), expected), 20 * 20) << frame;
  }
  // A row count of 0 must not upset the tiling: the scale stays at 1/2 by 1/2.
  sheet->uvY = 0;
  Step();
  const Ref<Material> copy = sheet->material();
  EXPECT_EQ(copy->mainTextureScale(), (Vector2{0.5f, 0.5f}));
  Destroy(&square->owner());
  Step(2);
  EXPECT_FALSE(copy);
  EXPECT_EQ(shared->mainTextureScale(), (Vector2{1, 1}));
}

TEST_F(BehaviourTest, TexturesScrollByTheFrameOrByTheClock) {
  // Both types take two steps of 0.1 s at speed 2. By the clock that is 2 * 0.2 = 0.4; by the
  // frame it is 0.04 for each step, whatever its length. The second round shows that enabling
  // starts the offset anew.
  for (const auto& [type, expected] : {std::pair{"UvAnimation", 0.08f}, {"UvRoll", 0.4f}}) {
    const Ref<SceneObject> prop = Spawn(kRenderer + fmt::format(R"(, {{"type": "{}", "yspeed": 2}})", type));
    for (int enabling = 0; enabling < 2; ++enabling) {
      prop->SetActive(true);
      Step(2, 0.1);
      EXPECT_NEAR(prop->GetComponent<Renderer>()->material()->mainTextureOffset().y, expected, 1e-4) << type;
      prop->SetActive(false);
    }
  }
}

TEST_F(BehaviourTest, PropsBobRockSpinAndFollowTheCamera) {
  camera->SetName("Main Camera");
  const Transform& bob = Spawn(R"({"type": "AniTranPosY", "randValue": 0})")->transform();
  const Transform& boat = Spawn(R"({"type": "BoatRandomMove", "moveDisZ": 2})")->transform();
  const Transform& raft = Spawn(R"({"type": "BoatRandomMove", "moveDisX": 1, "moveLoopDisX": 0.5})")->transform();
  const Transform& fan =
      Spawn(R"({"type": "EffectRotateSelf", "rotationSpeedX": 0, "rotationSpeedY": 45})")->transform();
  const Transform& sky = Spawn(R"({"type": "FollowCamera"})")->transform();
  std::vector<float> heights, drifts;
  for (int frame = 0; frame < 16; ++frame) {
    Step(1, 0.125);
    heights.push_back(bob.position().y);
    drifts.push_back(raft.position().x - 1);
  }
  EXPECT_NEAR(std::ranges::min(heights), 1.5, 1e-3);
  EXPECT_NEAR(std::ranges::max(heights), 2.5, 1e-3);
  EXPECT_THAT(bob.position(), IsAt({1, 2, 3}));
  // 16 frames of 0.125 s make 2 s, hence sin(2). The angle is read in the range 0 to 360, so a
  // tilt of 3 * sin(3.5) = -1.05 appears as 358.95.
  EXPECT_THAT(boat.position(), IsAt({1, 2 + 0.1f * std::sin(2.0f), 3 + 2 * std::sin(2.0f)}));
  EXPECT_NEAR(boat.eulerAngles().z, 360 + 3 * std::sin(3.5), 0.01);
  // The limit of 0.5 applies to the argument of the sine, so the raft turns back at sin(0.5) =
  // 0.479 and not at 0.5.
  EXPECT_NEAR(std::ranges::max(drifts), std::sin(0.5), 1e-3);
  EXPECT_EQ(std::ranges::count(drifts, 0), 3);
  EXPECT_THAT(fan.forward(), IsAt({1, 0, 0}));

  DestroyImmediate(&camera->owner());
  // With the main camera gone these behaviours must still get through a frame, and the sky stays
  // at the camera's last position.
  Spawn(R"({"type": "FollowCamera"}, {"type": "CamOpenDepth"}, {"type": "FogConfig"}, {"type": "UvRoll"})");
  Step();
  EXPECT_THAT(sky.position(), IsAt({0, 0, -10}));
}

TEST_F(BehaviourTest, ObjectsAndAnimationsStartLate) {
  const Ref<SceneObject> late = Spawn(R"({"type": "Delay", "delayTime": 0.5})");
  const Ref<SceneObject> flag =
      Spawn(R"({"type": "AnimationRandom", "RandomMin": 0.45, "RandomMax": 0.55})",
            R"({"name": "Cloth", "components": [{"type": "Animator", "speed": 3}, {"type": "ClipPlayer"}]})");
  const Ref<ClipPlayer> player = flag->GetComponentInChildren<ClipPlayer>();
  player->clip = ClipOf(5);
  player->Play();
  // The checks come at 0.4 s and 0.8 s, on either side of the 0.5 s delay and of the random 0.45
  // to 0.55. The animator stands still while it waits and then runs at 1, not at the template's 3.
  for (const bool started : {false, true}) {
    Step(4, 0.1);
    EXPECT_EQ(late->activeSelf(), started);
    EXPECT_EQ(player->isPlaying(), started);
    EXPECT_EQ(flag->GetComponentInChildren<Animator>()->speed, started ? 1 : 0);
  }
}

TEST_F(BehaviourTest, EffectsEndWithTheirLastParticle) {
  const std::string sparks = R"({"name": "Sparks", "components": [)" + kBurst + "]}";
  const Ref<SceneObject> destroyed = Spawn(R"({"type": "ParticleAutoDestruction"})", sparks);
  const Ref<SceneObject> hidden = Spawn(R"({"type": "ParticleAutoDisable"})", sparks);
  const Ref<SceneObject> cutShort = Spawn(R"({"type": "ParticleAutoDestruction"})", sparks);
  const Ref<SceneObject> empty = Spawn(R"({"type": "ParticleAutoDisable"})");
  cutShort->SetActive(false);
  // At 0.7 s emission has ended but particles are alive; at 1.3 s they are gone. An effect
  // switched off early, or one without particles, does not wait for that.
  Step(7, 0.1);
  EXPECT_TRUE(destroyed && hidden->activeSelf());
  EXPECT_FALSE(cutShort || empty->activeSelf());
  Step(6, 0.1);
  EXPECT_FALSE(destroyed || hidden->activeSelf());
}

TEST_F(BehaviourTest, TheAuthoringAidAppliesEachChangeOnceAndIgnoresASizeOfZero) {
  const Ref<SceneObject> effect = Spawn(kBurst + R"(, {"type": "Jarn_changeStartTime"})");
  const Ref<Jarn_changeStartTime> aid = effect->GetComponent<Jarn_changeStartTime>();
  const Ref<ParticleSystem> system = effect->GetComponent<ParticleSystem>();
  Step();
  aid->changeTime = 0.25f;
  // Three frames with a rate of 2 give 2, not 8, so a change is applied once. A later rate of 3
  // gives 3, not 6, as it counts from the original size.
  for (const auto& [rate, size] : {std::pair{2.0f, 2.0f}, {0, 2}, {3, 3}}) {
    aid->sizeRate = rate;
    Step(3);
    EXPECT_FLOAT_EQ(system->startSize.multiplier, size);
    EXPECT_FLOAT_EQ(system->startDelay.multiplier, 0.25f);
  }
}

TEST_F(BehaviourTest, BuffsGoOnTheBonesThatExist) {
  const Ref<SceneObject> hero = Spawn("", R"({"name": "Hip", "children": [{"name": "Hand", "position": [1, 0, 0]}]})");
  const Ref<SceneObject> glow = SceneObject::CreateTemplate("Glow");
  glow->transform().SetLocalPosition({9, 9, 9});
  const Ref<Buff_Bone> buff = Spawn(R"({"type": "Buff_Bone", "guadian": "Hand,Tail,Hip"})")->GetComponent<Buff_Bone>();
  buff->Role = hero;
  buff->effect = {glow, glow};
  SceneObject::Create("Without a role")->AddComponent<Buff_Bone>()->effect = {glow};
  Step();
  EXPECT_EQ(hero->GetComponentsInChildren<Transform>().size(), 4u);
  EXPECT_EQ(buff->nowEffectObj->transform().parent()->name(), "Hand");
  // The hand stands at (1, 2, 3) + (1, 0, 0), so the template's own offset of (9, 9, 9) has been
  // dropped.
  EXPECT_THAT(buff->nowEffectObj->transform().position(), IsAt({2, 2, 3}));
  EXPECT_EQ(log.Count("================buff特效 Glow挂载到了: "), 2);
}

TEST_F(BehaviourTest, ScenesSwitchOnDepthAndLimitTheShadersDetail) {
  // Enabled beforehand, so that the check below proves it was switched off and not merely absent.
  Shader::EnableKeyword("DEPTH_OFF");
  const Ref<SceneObject> eye = Spawn(R"({"type": "Camera"}, {"type": "CamOpenDepth"})");
  Spawn(R"({"type": "FogConfig"}, {"type": "LOD_controll"}, {"type": "DramEvent"}, {"type": "DramTimeLine"})");
  Step();
  EXPECT_EQ(camera->depthTextureMode, DepthTextureMode::Depth);
  EXPECT_EQ(eye->GetComponent<Camera>()->depthTextureMode, DepthTextureMode::Depth);
  EXPECT_TRUE(Shader::IsKeywordEnabled("DEPTH_ON") && !Shader::IsKeywordEnabled("DEPTH_OFF"));
  EXPECT_EQ(Shader::globalMaximumLOD, 400);
}

TEST_F(BehaviourTest, ASkillEffectHidesWhenItsLastPieceEndsAndReplaysWhenShown) {
  const std::string piece = R"({"components": [{"type": "AnimatedEffect", "playAutomatically": false}], "name": )";
  Package("Effect/SkillEffect/Slash.template", R"({"children": [)" + piece + R"("A"}, )" + piece + R"("B"}]})");
  Ref<SceneObject> slash;
  Resourcer::GetAsync("Effect/SkillEffect", "Slash", [&](Ref<SceneObject> instance) { slash = instance; });
  ASSERT_TRUE(StepUntil([&] { return slash && slash->GetComponent<EffectNodeControl>(); }));
  const std::vector<Ref<AnimatedEffect>> pieces = slash->GetComponentsInChildren<AnimatedEffect>();
  pieces[0]->clip = ClipOf(0.25f);
  pieces[1]->clip = ClipOf(0.75f);
  Step();
  slash->SetActive(false);

  for (int showing = 0; showing < 2; ++showing) {
    slash->SetActive(true);
    // At 0.5 s the piece of 0.25 s has ended and the one of 0.75 s still plays; at 0.9 s both are
    // over.
    Step(5, 0.1);
    EXPECT_TRUE(slash->activeSelf());
    Step(4, 0.1);
    EXPECT_FALSE(slash->activeSelf());
  }
}

}  // namespace
}  // namespace kelt::test
