/*
 * Checks rotations, projections, bounds and curves against values worked out by hand, then how
 * transforms keep placement, order and tree shape as parents change. Vectors are compared through
 * IsAt, which allows for rounding. The MathTest cases need no world, while TransformTest runs in
 * one.
 */
#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/math/curve.h"
#include "platform/base/math/geometry.h"
#include "platform/world/scene_object.h"
#include "support/world_test.h"

namespace kelt::test {
namespace {

// The casts let callers write whole numbers or doubles. A distance below 0.002 counts as equal,
// because float trigonometry rarely lands on exact values.
MATCHER_P3(IsAt, x, y, z, "") {
  *result_listener << fmt::format("({}, {}, {})", arg.x, arg.y, arg.z);
  return Vector3::Distance(arg, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}) < 2e-3f;
}

using TransformTest = WorldTest;

TEST(MathTest, RotationsAreLeftHandedAndTurnAboutZThenXThenY) {
  EXPECT_THAT(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), IsAt(1, 0, 0));
  EXPECT_THAT(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), IsAt(0, -1, 0));
  // Right turns up about z, up turns forward about x, and forward turns right about y.
  EXPECT_THAT(Quaternion::Euler(90, 90, 90) * Vector3::Right(), IsAt(1, 0, 0));
  // Angles come back within 0 to 360, so -30 reads as 330.
  EXPECT_THAT(Quaternion::Euler(-30, 200, 45).eulerAngles(), IsAt(330, 200, 45));
  // At a pitch of 90 degrees, turns about y and z share an axis, and the result must put the whole
  // turn into y.
  EXPECT_THAT(Quaternion::Euler(90, 40, 0).eulerAngles(), IsAt(90, 40, 0));
  // Straight up is among these, where forward runs along the usual up direction and leaves the
  // sideways axis open.
  for (const Vector3 forward :
       {Vector3{0, 0, -1}, Vector3{0, 1, 0}, Vector3{-0.6f, 0, 0.8f}, Vector3{0.6f, -0.8f, 0}}) {
    EXPECT_THAT(Quaternion::LookRotation(forward) * Vector3::Forward(), IsAt(forward.x, forward.y, forward.z));
  }
  // The shorter way to 270 is -90, and half of that is -45, or 315.
  EXPECT_THAT(Quaternion::Slerp({}, Quaternion::Euler(0, 270, 0), 0.5f).eulerAngles(), IsAt(0, 315, 0));
}

TEST(MathTest, ProjectionsBoundsAndCurves) {
  // With 90 degrees and aspect 2, the near plane at depth 1 reaches 2 sideways and 1 up, so this
  // point is its corner.
  EXPECT_THAT(Matrix4x4::Perspective(90, 2, 1, 10).MultiplyPoint({2, 1, -1}), IsAt(1, 1, -1));
  EXPECT_THAT(Matrix4x4::Ortho(0, 4, 0, 2, -5, 5).MultiplyPoint({4, 0, -5}), IsAt(1, -1, 1));
  const Matrix4x4 placed = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  EXPECT_THAT(placed.inverse().MultiplyPoint({3, 2, 3}), IsAt(0, 0, 1));
  // Scaling gives (2, 4, 6) and the turn swaps x and z. Centred on z = 3, the box begins at z = 2,
  // where the ray enters.
  const Bounds box = Bounds{{}, {1, 2, 3}}.Transformed(placed);
  EXPECT_THAT(box.size, IsAt(6, 4, 2));
  EXPECT_NEAR(box.IntersectRay({{1, 2, 0}}).value_or(-1), 2, 1e-4);
  EXPECT_FALSE(box.IntersectRay({{1, 2, 5}}));

  // The keys are given out of order. At time 1 the slope of 2 adds 0.125 * 2 * 2 = 0.5 and the end
  // value adds 0.5, which makes 1.
  Curve curve({{2, 1}, {0, 0, 0, 2}});
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(9), 1);
  curve.postWrapMode = CurveWrap::PingPong;
  // The curve is 2 long, so time 4 has gone there and back to the start.
  EXPECT_FLOAT_EQ(curve.Evaluate(4), 0);
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPlacement) {
  Transform& parent = SceneObject::Create()->transform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  Transform& child = SceneObject::Create()->transform();
  child.SetLocalPosition({14, 0, 0});

  // The offset of 4 along world x is the parent's forward, and its scale of 2 halves it to a local
  // z of 2.
  child.SetParent(&parent);
  EXPECT_THAT(child.localPosition(), IsAt(0, 0, 2));
  EXPECT_THAT(child.localEulerAngles(), IsAt(0, 270, 0));
  EXPECT_THAT(child.lossyScale(), IsAt(1, 1, 1));
  parent.Translate({0, 0, 1});
  EXPECT_THAT(child.position(), IsAt(15, 0, 0));

  // Passing false keeps the local values, which now count as world values.
  child.SetParent(nullptr, false);
  EXPECT_THAT(child.position(), IsAt(0, 0, 2));
  EXPECT_THAT(child.lossyScale(), IsAt(0.5, 0.5, 0.5));
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndTreesStaySound) {
  Transform& parent = SceneObject::Create()->transform();
  for (const char* name : {"a", "b", "c", "d"}) SceneObject::Create(name)->transform().SetParent(&parent);
  DestroyImmediate(&parent.Find("b")->owner());
  parent.Find("d")->SetSiblingIndex(0);
  std::string order;
  for (const Ref<Transform>& child : parent.children())
    order += child->name() + std::to_string(child->GetSiblingIndex());
  EXPECT_EQ(order, "d0a1c2");

  // A transform cannot be destroyed apart from its object, so the call must leave it alive.
  DestroyImmediate(&parent);
  EXPECT_TRUE(parent.alive());
  // A parent under its own child would close a loop.
  EXPECT_THROW(parent.SetParent(parent.Find("a")), Error);
  const auto growForever = [&] {
    // The loop has no end of its own: it hangs a new object under the deepest one until the limit
    // on depth throws.
    for (Ref<Transform> tip = &parent;; tip = tip->GetChild(tip->childCount() - 1)) {
      SceneObject::Create()->transform().SetParent(tip);
    }
  };
  EXPECT_THROW(growForever(), Error);
}

}  // namespace
}  // namespace kelt::test
