/*
 * Steps tweens by hand in quarter seconds and compares the values they produce with figures worked
 * out from their easing curves. Tweens write either to the fixture's target transform or, through
 * Count, into a list of rounded numbers, while Note records which callbacks ran and in what order.
 * Because the clock moves only by the steps a test asks for, each expected number follows from
 * duration, delay and time scale alone.
 */
#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/time.h"
#include "platform/reflect/class.h"
#include "platform/script/lua_machine.h"
#include "platform/tween/tweens.h"
#include "platform/world/scene_object.h"
#include "support/vectors.h"
#include "support/world_test.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;

class TweenTest : public WorldTest {
 protected:
  /// From 0 to 100 at an even pace, into `values`.
  TweenPtr Count(float duration) {
    // Rounding hides float noise, and the linear ease makes each value simply the percentage of
    // the duration that has passed.
    return Tweens::Float(0, 100, duration, [this](float value) { values.push_back(RoundToInt(value)); })
        ->SetEase(Ease::Linear);
  }
  // The text is captured by value because the callback runs long after this call has returned.
  std::function<void()> Note(std::string text) {
    return [this, text] { notes.push_back(text); };
  }
  // A quarter is exact in binary, so repeated steps add up without drift.
  static void Quarters(int count) { Step(count, 0.25); }

  Ref<Transform> target = &SceneObject::Create("target")->transform();
  std::vector<int> values;
  std::vector<std::string> notes;
};

TEST_F(TweenTest, EasesMatchTheirUsualCurves) {
  // Each pair can be checked by hand. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InCirc at 0.6 is 1 -
  // sqrt(1 - 0.36) = 0.2, and InOutQuart at 0.25 is 8 * 0.25^4 = 0.03125. Back and elastic curves
  // leave the range from 0 to 1.
  const std::tuple<const char*, float, float> kCases[] = {
      {"Linear", 0.3f, 0.3f},         {"OutSine", 1 / 3.0f, 0.5f}, {"OutQuad", 0.5f, 0.75f},
      {"InOutQuad", 0.75f, 0.875f},   {"InCubic", 0.5f, 0.125f},   {"InOutQuart", 0.25f, 0.03125f},
      {"OutQuint", 0.5f, 0.96875f},   {"InExpo", 0.5f, 0.03125f},  {"InCirc", 0.6f, 0.2f},
      {"OutElastic", 0.15f, 1.3536f}, {"InBack", 0.5f, -0.0877f},  {"OutBounce", 0.5f, 0.7656f},
      {"InOutBounce", 0.5f, 0.5f},
  };
  for (const auto& [name, t, expected] : kCases) {
    EXPECT_NEAR(EvaluateEase(reflect::ParseEnum<Ease>(name).value(), t), expected, 1e-3) << name;
  }
  // A value outside the enum falls back to the linear curve.
  EXPECT_EQ(EvaluateEase(static_cast<Ease>(999), 0.4f), 0.4f);
}

TEST_F(TweenTest, MovesFromWhereTheTargetIsAtTheFirstStepAndEndsExactly) {
  const TweenPtr tween = Tweens::Move(target, {0.1f, 0, 0}, 0.5f)->OnComplete(Note("first"))->OnComplete(Note("done"));
  // The target moves after the tween was made, and the tween must start from here. Half the time
  // under the default ease covers 0.75 of the way: 100.1 - 0.75 * 100 = 25.1.
  target->SetPosition({100.1f, 0, 0});
  Quarters(1);
  EXPECT_NEAR(target->position().x, 25.1f, 1e-3) << "eases out by default";
  EXPECT_TRUE(tween->IsPlaying());
  Quarters(3);
  EXPECT_EQ(target->position().x, 0.1f);
  EXPECT_FALSE(tween->IsActive());
  // A second OnComplete replaces the first, so "first" is never noted.
  EXPECT_THAT(notes, ElementsAre("done"));
}

TEST_F(TweenTest, EachMotionChangesOnlyItsOwnValue) {
  const Ref<Transform> parent = &SceneObject::Create("parent")->transform();
  parent->SetEulerAngles({0, 90, 0});
  target->SetParent(parent, false);
  target->SetEulerAngles({0, 350, 0});
  // The last argument rounds to whole units: at 0.75 s the height is 7.5, which becomes 8.
  Tweens::LocalMoveY(target, 10, 1, true)->SetEase(Ease::Linear);
  Tweens::Scale(target, {3, 3, 3}, 1)->SetEase(Ease::Linear);
  Tweens::Rotate(target, {0, 30, 0}, 1)->SetEase(Ease::Linear);

  Quarters(2);
  // Written in the middle of the tweens. The x of 7 must survive, since the move owns only y,
  // while y is set again from the tween's own progress.
  target->SetLocalPosition({7, 0, 0});
  Quarters(1);
  EXPECT_EQ(target->localPosition(), (Vector3{7, 8, 0}));
  EXPECT_THAT(target->localScale(), IsAt({2.5f, 2.5f, 2.5f}));
  // From 350 to 30 the short way is 40 degrees, and three quarters of that leads to 380, which is
  // 20. The long way would give 110.
  EXPECT_NEAR(target->eulerAngles().y, 20, 0.01) << "in the world, and by the short way";
}

TEST_F(TweenTest, JumpsInHops) {
  // Two hops of height 3 in one second: the peaks fall at 0.25 s and 0.75 s and the landings at
  // 0.5 s and 1 s, while x advances evenly.
  Tweens::Jump(target, {8, 0, 0}, 3, 2, 1);
  for (const Vector3 expected : {Vector3{2, 3, 0}, {4, 0, 0}, {6, 3, 0}, {8, 0, 0}}) {
    Quarters(1);
    EXPECT_THAT(target->position(), IsAt(expected));
  }
}

TEST_F(TweenTest, WaitsLoopsAndReportsEachLoop) {
  Count(0.5f)->SetDelay(0.3f)->SetLoops(2, LoopType::Yoyo)->OnStepComplete(Note("loop"))->OnComplete(Note("done"));
  // After the delay the tween's own time at each step is 0.2, 0.45, 0.7, 0.95 and 1.2 s. The third
  // lies 0.2 s into the way back, hence 60. The last passes the end and gives exactly 0, and the
  // steps left over add nothing.
  Quarters(8);
  EXPECT_THAT(values, ElementsAre(40, 90, 60, 10, 0));
  EXPECT_THAT(notes, ElementsAre("loop", "loop", "done"));
}

TEST_F(TweenTest, HoldsWhilePausedAndFollowsTheTimeScaleUnlessToldNotTo) {
  const TweenPtr tween = Count(1)->Pause();
  Quarters(2);
  tween->Play();
  Time::SetTimeScale(0.4f);
  // A quarter second at scale 0.4 counts as 0.1 s and gives 10. Once the tween ignores the scale,
  // the next quarter counts in full and gives 35.
  Quarters(1);
  tween->SetUpdate(true);
  Quarters(1);
  EXPECT_THAT(values, ElementsAre(10, 35));
}

TEST_F(TweenTest, KillsByTargetOrIdWithOrWithoutCompleting) {
  Tweens::LocalMove(target, {4, 0, 0}, 1)->OnComplete(Note("moved"));
  Tweens::Scale(target, {2, 2, 2}, 1)->SetLoops(-1)->OnComplete(Note("never"));
  Count(1)->SetId("coast")->OnComplete(Note("never"));
  Count(1)->SetId("coast");

  // The Count tweens have no target, and null must not match them.
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
  EXPECT_EQ(Tweens::KillById("coast"), 2);
  // Completing puts the move at its end and runs its callback. The endless scale has no end to
  // jump to, so it just stops, with the scale still at one and no callback.
  EXPECT_EQ(Tweens::Kill(target, true), 2);
  EXPECT_EQ(Tweens::Kill(target, true), 0);
  Quarters(5);
  EXPECT_EQ(target->localPosition().x, 4);
  EXPECT_EQ(target->localScale(), Vector3::One());
  EXPECT_THAT(values, ElementsAre());
  EXPECT_THAT(notes, ElementsAre("moved"));
}

TEST_F(TweenTest, EndsQuietlyWithItsTarget) {
  const TweenPtr tween = Tweens::Move(target, {1, 0, 0}, 1)->OnComplete(Note("never"));
  // SetTarget ties a tween that never touches the transform to its lifetime, so it stops at 25 as
  // well.
  Count(1)->SetTarget(target);
  Quarters(1);
  DestroyImmediate(&target->owner());
  EXPECT_FALSE(tween->IsActive());
  Quarters(5);
  EXPECT_THAT(values, ElementsAre(25));
  EXPECT_THAT(notes, ElementsAre());
  EXPECT_EQ(log.text(), "");
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensOrThrow) {
  // A setter that throws ends its own tween: four steps would fit into the second it lasts, but
  // the error is logged once.
  Tweens::Float(0, 1, 1, [](float) { Fail("broken setter"); });
  // Runs inside the tween's own setter. It kills that tween, so its completion must not follow,
  // and adds a hundred others while the running ones are being stepped.
  const auto replaceSelf = [this](float) {
    Tweens::KillById("own");
    for (int i = 0; i < 100; ++i) Tweens::Float(0, 1, 0, nullptr);
    Count(0.5f)->SetId("own");
  };
  Tweens::Float(0, 1, 0.1f, replaceSelf)->SetId("own")->OnComplete(Note("never"));
  Quarters(4);
  EXPECT_THAT(values, ElementsAre(50, 100));
  EXPECT_THAT(notes, ElementsAre());
  EXPECT_EQ(log.Count("broken setter"), 1);
}

TEST_F(TweenTest, ScriptsChainSettingsAndMayKeepADeadTween) {
  LuaMachine lua;
  lua.Bind();
  lua.DoString(R"(
    seen = {}
    tween = Tweens.Vector(Vector3.New(0, 0, 0), Vector3.New(0, 8, 0), 0.5, function(v) seen[#seen + 1] = v.y end)
        :SetEase(Ease.InQuad):SetId("rise"):OnComplete(function() seen[#seen + 1] = "done" end)
  )");
  // InQuad at half time is 0.25, so y is 2.0 and then 8.0, after which the third step finds the
  // tween finished.
  Quarters(3);
  // The script still holds the ended tween. Calls on it must do nothing, and Kill(true) must not
  // run the completion again, which would make a fourth entry.
  lua.DoString(R"(
    assert(table.concat(seen, " ") == "2.0 8.0 done", table.concat(seen, " "))
    tween:Play():Kill(true)
    assert(not tween:IsActive() and #seen == 3)
  )");
}

}  // namespace
}  // namespace kelt::test
