/*
 * Checks animation by the pose it leaves behind: clips slide one bone along x between known
 * numbers, so a blend, loop or fade can be worked out by hand. After advances the animator
 * directly and returns the bone's x, while Step runs whole frames and so also covers the enabled
 * and active states. The tests of ClipPlayer and AnimatedEffect first destroy the fixture's
 * animator, which would otherwise drive the same bone.
 */
#include "platform/animation/animator.h"

#include <gmock/gmock.h>

#include "platform/animation/animated_effect.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_source.h"
#include "platform/animation/override_controller.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/math/color.h"
#include "platform/reflect/registry.h"
#include "platform/script/lua_machine.h"
#include "platform/world/scene_object.h"
#include "support/project.h"
#include "support/world_test.h"

namespace kelt::test {
namespace {

/// Moves the bone along x over one second.
Ref<AnimationClip> Slide(std::string name, float from, float to, bool loop = false) {
  // Values lie key after key, width numbers to a key: {from, 0, 0} at time 0, then {to, 0, 0} at
  // time 1.
  const AnimationTrack track{
      .path = "bone", .property = "localPosition", .width = 3, .times = {0, 1}, .values = {from, 0, 0, to, 0, 0}};
  const Ref<AnimationClip> clip = New<AnimationClip>(ClipData{{track}, loop});
  clip->SetName(std::move(name));
  return clip;
}

Ref<AnimationClip> ClipOf(const std::string& tracks) {
  return New<AnimationClip>(ReadClipSource(Json::Parse(R"({"tracks": [)" + tracks + "]}")));
}

class AnimatorTest : public WorldTest {
 protected:
  AnimatorTest() {
    // The track path "bone" is looked up below hero, so the bone must be its child before the
    // animator runs.
    bone->SetParent(&hero->transform());
    // The first state is the one that starts. "hit" plays its one-second clip at speed 2, so it
    // ends after 0.5 s and then fades into "fall" for another 0.5 s. "empty" has no clip and
    // drives nothing.
    controller->SetStates({
        {"walk", Slide("walkClip", 0, 10, true)},
        {"fall", Slide("fallClip", 100, 200)},
        {.name = "hit", .clip = Slide("hitClip", -8, -8), .speed = 2, .next = "fall", .nextFade = 0.5f},
        {"empty"},
    });
    animator->SetController(controller);
  }

  /// The bone's x after so many seconds.
  float After(float seconds) {
    // Advancing by 0 writes the current pose without moving time, which lets a test look at the
    // exact moment of a change.
    animator->Advance(seconds);
    return bone->localPosition().x;
  }

  Ref<SceneObject> hero = SceneObject::Create("hero");
  Ref<Transform> bone = &SceneObject::Create("bone")->transform();
  Ref<AnimatorController> controller = New<AnimatorController>();
  Ref<Animator> animator = hero->AddComponent<Animator>();
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndLoopsWithTheFrames) {
  animator->speed = 2;
  Step(5, 0.25);
  EXPECT_EQ(animator->currentState(), "walk");
  // 5 frames of 0.25 s at speed 2 make 2.5 s. The normalized time keeps the finished loops, while
  // the pose uses only the remaining half, x = 5.
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 2.5f);
  EXPECT_FLOAT_EQ(bone->localPosition().x, 5);
}

TEST_F(AnimatorTest, PlaysFromATimeAndHoldsTheLastPose) {
  animator->Play("fall", 0.25f);
  EXPECT_FLOAT_EQ(After(0), 125);
  // Naming the current state without a time does not restart it: 0.25 + 0.25 gives 150, where a
  // restart would give 125.
  animator->Play("fall");
  EXPECT_FLOAT_EQ(After(0.25f), 150) << "goes on when no time is given";
  EXPECT_FLOAT_EQ(After(3), 200);

  // An unknown state is logged and leaves the current one playing.
  animator->Play("dance", 0);
  EXPECT_TRUE(log.Contains(LogKind::Warning, "dance"));
  EXPECT_EQ(animator->currentState(), "fall");
}

TEST_F(AnimatorTest, CrossFadesBothMovingClipsAndNeverJumpsWhenInterrupted) {
  After(0.25f);
  animator->CrossFade("fall", 0.5f);
  EXPECT_FLOAT_EQ(After(0), 2.5f);
  // Both clips move during the fade: walk has reached 5 and fall 125, and at half of the 0.5 s
  // they weigh the same, giving 65.
  EXPECT_FLOAT_EQ(After(0.25f), (5 + 125) / 2.0f);

  // The new fade starts from the blended pose on show, 65, which then stays fixed, while walk
  // restarts at 0. After 0.25 s that is halfway between 65 and 2.5, and after 0.5 s it is walk
  // alone.
  animator->CrossFade("walk", 0.5f);
  EXPECT_FLOAT_EQ(After(0), 65);
  EXPECT_FLOAT_EQ(After(0.25f), (65 + 2.5f) / 2);
  EXPECT_FLOAT_EQ(After(0.25f), 5);
  EXPECT_FALSE(animator->isFading());
}

TEST_F(AnimatorTest, BlendsRotationsWhateverTheirSign) {
  controller->SetStates({
      {"a", ClipOf(R"({"property": "localRotation", "keys": [[0, [0, 0, 0, 1]]]})")},
      {"b", ClipOf(R"({"property": "localRotation", "keys": [[0, [0, -0.70711, 0, -0.70711]]]})")},
  });
  // The quaternion of "b" is the negative of a quarter turn about y, which is the same rotation.
  // Blending the raw numbers without matching signs would miss the 45 degrees expected halfway.
  animator->CrossFade("b", 1);
  After(0.5f);
  EXPECT_NEAR(hero->transform().localEulerAngles().y, 45, 0.01);
}

TEST_F(AnimatorTest, AStateLeadsToItsNextAndWhatNothingDrivesReturnsToRest) {
  // This is set after the controller, yet it is the rest position that comes back below, so the
  // rest pose must not be recorded as early as SetController.
  bone->SetLocalPosition({3, 0, 0});
  animator->Play("hit");
  EXPECT_FLOAT_EQ(After(0.5f), -8);
  // "hit" ended at 0.5 s, so "fall" is now 0.25 s in, at 125, and halfway through its fade: 58.5.
  EXPECT_FLOAT_EQ(After(0.25f), (-8 + 125) / 2.0f);

  animator->Play("empty");
  EXPECT_FLOAT_EQ(After(0), 3);
  bone->SetLocalPosition({4, 0, 0});
  // Rest is written once, on leaving the driven state. Writing it in each advance would undo the 4
  // set from outside.
  EXPECT_FLOAT_EQ(After(1), 4) << "and is then left alone";
}

TEST_F(AnimatorTest, DeactivatingResetsItWhileDisablingFreezesIt) {
  animator->Play("fall", 0.5f);
  animator->SetEnabled(false);
  Step(1, 0.25);
  animator->SetEnabled(true);
  // The frame that passed while disabled moved nothing, so "fall" is still at 0.5.
  EXPECT_FLOAT_EQ(After(0), 150);
  hero->SetActive(false);
  hero->SetActive(true);
  // Reactivation goes back to the first state at time 0, so 0.1 s of walk gives 1.
  EXPECT_FLOAT_EQ(After(0.1f), 1);
}

TEST_F(AnimatorTest, OverrideSlotsReplaceClipsWithoutTouchingTheBase) {
  const Ref<OverrideController> own = New<OverrideController>();
  own->SetBaseController(controller);
  animator->SetController(own);
  // A slot goes by the name of the base clip, or by the name of the state where that has no clip,
  // as with "empty". Slots filled after SetController still take effect.
  own->SetClip("walkClip", Slide("limp", 50, 50));
  own->SetClip("empty", Slide("wave", 70, 70));
  EXPECT_FLOAT_EQ(After(0.5f), 50);
  EXPECT_EQ(controller->FindState("walk")->clip->name(), "walkClip");

  // Null empties the slot and the base clip returns. The state's time is kept across the swap, so
  // walk shows 5 at 0.5 s.
  own->SetClip("walkClip", nullptr);
  EXPECT_FLOAT_EQ(After(0), 5);
  animator->Play("empty");
  EXPECT_FLOAT_EQ(After(0), 70);
  EXPECT_THROW(own->SetClip("swim", nullptr), Error);
  // A controller that was its own base would make the lookup of a clip endless.
  EXPECT_THROW(own->SetBaseController(own), Error);
}

TEST_F(AnimatorTest, OutlivesItsBonesClipsAndControllerAndFindsNewBones) {
  After(0.25f);
  DestroyImmediate(&bone->owner());
  Step(1, 0.25);
  bone = &SceneObject::Create("bone")->transform();
  bone->SetParent(&hero->transform());
  animator->Rebind();
  // Time ran on while the bone was gone: 0.25 + 0.25 puts the new bone at 5. Without Rebind the
  // tracks would have no bone to move.
  EXPECT_FLOAT_EQ(After(0), 5);

  DestroyImmediate(controller->FindState("walk")->clip);
  Step(1, 0.25);
  DestroyImmediate(controller);
  Step(1, 0.25);
  EXPECT_EQ(animator->currentState(), "");
  EXPECT_EQ(log.text(), "");
}

using AnimationAssetTest = WorldTest;

TEST_F(AnimationAssetTest, ATemplateBringsItsControllerAndClipsAndAScriptPlaysThem) {
  TestProject project;
  project.Write("Assets/Res/open.anim",
                R"({"tracks": [{"property": "localScale", "keys": [[0, [1, 1, 1]], [2, [5, 1, 1]]]}]})");
  project.Write("Assets/Res/states.controller",
                R"({"states": [{"name": "shut"}, {"name": "open", "clip": "open.anim"}]})");
  const Ref<SceneObject> door = Instantiate(project.Load<SceneObject>(
      "door.template",
      std::string_view(R"({"components": [{"type": "Animator", "controller": "states.controller", "speed": 2}]})")));

  LuaMachine lua;
  lua.Bind();
  lua.SetGlobal("door", reflect::ToValue(door));
  lua.DoString(R"(door:GetComponent("Animator"):Play("open"))");
  // The scale goes from 1 to 5 in 2 s. One frame of 0.25 s at speed 2 reaches 0.5 s, a quarter of
  // the way, which is 2. The first state has no clip, so this movement comes from the script's
  // Play.
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(door->transform().localScale().x, 2);
}

struct Lamp : Component {
  float power = 0;
  int bulbs = 0;
  Color tint;
};

TEST_F(AnimatorTest, DrivesDescribedFieldsAndWarnsOnceOfThoseThatItCannot) {
  reflect::Registry::instance()
      .Class<Lamp, Component>("Lamp")
      .Field("power", &Lamp::power)
      .Field("bulbs", &Lamp::bulbs)
      .Field("tint", &Lamp::tint);
  const Ref<Lamp> lamp = hero->AddComponent<Lamp>();
  // The first three tracks fit their fields. "hum" is not a described field, and the second "tint"
  // track has one number for a colour of four, so these two cause the warnings.
  controller->SetStates({{"glow", ClipOf(R"(
      {"component": "Lamp", "property": "power", "keys": [[0, 0], [1, 8]]},
      {"component": "Lamp", "property": "bulbs", "keys": [[0, 0], [1, 5]]},
      {"component": "Lamp", "property": "tint", "keys": [[0, [0, 0, 0, 1]], [1, [1, 0, 0, 0]]]},
      {"component": "Lamp", "property": "hum", "keys": [[0, 1]]},
      {"component": "Lamp", "property": "tint", "keys": [[0, 1]]},
      {"path": "bone", "component": "SceneObject", "property": "active", "keys": [[0, true], [0.5, false]]})")}});

  After(0.25f);
  EXPECT_TRUE(bone->owner().activeSelf());
  After(0.5f);
  EXPECT_EQ(lamp->power, 6);
  // At 0.75 s the curve gives 3.75, which is rounded to 4 and not cut to 3.
  EXPECT_EQ(lamp->bulbs, 4);
  EXPECT_EQ(lamp->tint, (Color{0.75f, 0, 0, 0.25f}));
  EXPECT_FALSE(bone->owner().activeSelf());
  // Two advances have run, so a warning repeated each time would make four.
  EXPECT_EQ(log.texts(LogKind::Warning).size(), 2);
}

TEST_F(AnimatorTest, AClipPlayerPlaysByNameToTheEndOrUntilStopped) {
  DestroyImmediate(animator);
  const Ref<ClipPlayer> player = hero->AddComponent<ClipPlayer>();
  player->clip = Slide("idle", 0, 10, true);
  player->clips = {Slide("open", 20, 40)};
  EXPECT_FALSE(player->Play("close"));

  ASSERT_TRUE(player->Play("open"));
  // 1.5 s run past the one-second clip, which stops by itself and leaves the bone on its last key.
  Step(5, 0.3);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FLOAT_EQ(bone->localPosition().x, 40);

  ASSERT_TRUE(player->Play());
  // Play without a name uses the player's own clip. It loops, so 1.25 s shows 2.5, and Stop keeps
  // that pose through the next frame.
  Step(5, 0.25);
  player->Stop();
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(bone->localPosition().x, 2.5f);
}

// Sits on an ancestor of the effect and hides its own object, which also deactivates the effect
// below it. It does so only if the effect is no longer running, so one that was started again
// stays visible.
struct HideWhenDone : Component, AnimatedEffectListener {
  void OnEndAnimation(const Ref<AnimatedEffect>& effect) override {
    if (!effect->isRunning()) owner().SetActive(false);
  }
};

TEST_F(AnimatorTest, AnEffectTellsItsAncestorsOfItsEndAndCanBeReplayed) {
  const Ref<SceneObject> node = SceneObject::Create("node");
  node->AddComponent<HideWhenDone>();
  hero->transform().SetParent(&node->transform());
  DestroyImmediate(animator);
  const Ref<AnimatedEffect> effect = hero->AddComponent<AnimatedEffect>();
  effect->clip = Slide("burst", 0, 4);

  // Three frames are 0.75 s of a one-second clip. If Replay did not start from 0, the second round
  // would pass the end and hide the node.
  for (const int steps : {3, 3}) {
    effect->Replay();
    Step(steps, 0.25);
    EXPECT_TRUE(node->activeSelf());
  }
  Step(1, 0.25);
  EXPECT_FALSE(node->activeSelf());
  // Activating the ancestor is enough to start the effect again, without Replay.
  node->SetActive(true);
  EXPECT_TRUE(effect->isRunning());
}

}  // namespace
}  // namespace kelt::test
