/*
 * Places children on a circle or an ellipse and checks how they turn by drag, by script and by
 * themselves. The circle tests pull at a child and follow the table's angle through dragging,
 * coasting and returning into its range. The ellipse tests follow one progress value from 0 to 1,
 * to which each active child adds its own share of the turn. Expected positions are worked out
 * from the angles and axes.
 */
#include "platform/gui/widgets/texture_widget.h"
#include "ui/widgets/ui_circle_table.h"
#include "ui/widgets/ui_drag_circle_table.h"
#include "ui/widgets/ui_ellipse_table.h"
#include "ui_fixture.h"

namespace kelt::test {
namespace {

Vector3 PlaceOf(const Ref<Component>& table, int child) { return table->transform().GetChild(child)->localPosition(); }

class CircleTableTest : public UiTest {
 protected:
  /// Six children 30 degrees apart, of which four are visible: it may turn from 0 to 90 degrees.
  Ref<UICircleTable> AddTable(Vector2 position = {}) {
    const Ref<UICircleTable> table = ui.Add<UICircleTable>(nullptr, position);
    table->angle = 30;
    table->showNum = 4;
    for (int i = 0; i < 6; ++i) ui.AddBox(table, {}, {40, 40})->owner().AddComponent<UIDragCircleTable>();
    table->RePosition();
    Step();
    return table;
  }

  static float TurnOf(const Ref<UICircleTable>& table) {
    return DeltaAngle(0, table->transform().localEulerAngles().z);
  }
};

TEST_F(CircleTableTest, PlacesItsActiveChildrenClockwiseFromTheTop) {
  const Ref<UICircleTable> table = AddTable();
  // Child 3 stands 3 * 30 = 90 degrees clockwise from the top, which is the right side at radius
  // 100.
  EXPECT_THAT(PlaceOf(table, 3), IsAt({100, 0, 0}));
  table->isAverage = table->isChildRotate = true;
  table->startAngle = 90;
  for (const int hidden : {0, 1}) table->transform().GetChild(hidden)->owner().SetActive(false);
  // Four children are still active, so the average step is 90 degrees. Child 2 is now the first,
  // at the start angle of 90, and child 3 follows at 180, the bottom.
  table->ReChild();
  EXPECT_THAT(PlaceOf(table, 3), IsAt({0, -100, 0}));
  EXPECT_THAT(table->transform().GetChild(2)->up(), IsAt({1, 0, 0}));
}

TEST_F(CircleTableTest, FollowsADragCoastsAndSettles) {
  const Ref<UICircleTable> table = AddTable();
  ui.Pull({0, 100}, {-30, 100}, 5);
  // The first of the five steps counts as one pixel, in its own direction.
  const float dragged = (std::asin(0.01f) + 4 * std::asin(0.06f)) * kRadToDeg;
  // A step of 6 pixels at radius 100 turns by asin(0.06), about 3.44 degrees, and the first by
  // asin(0.01), about 0.57. Together that is about 14.33 degrees.
  EXPECT_NEAR(TurnOf(table), dragged, 0.01);
  ui.Release({-30, 100});
  StepSeconds(0.7);
  const float rest = TurnOf(table);
  EXPECT_GT(rest, dragged + 10);
  EXPECT_EQ(table->dragState(), DragState::None);
  Step(5);
  EXPECT_EQ(TurnOf(table), rest);
}

TEST_F(CircleTableTest, ReturnsIntoItsRangeWithoutStoppingAnotherTable) {
  const Ref<UICircleTable> table = AddTable(), other = AddTable({0, -1000});
  // The pull to the right turns the table below 0 and the longer one to the left beyond 90, so
  // each end of the range is tried.
  for (const auto& [reach, rest] : {std::pair{60.0f, 0.0f}, {-190.0f, 90.0f}}) {
    ui.Pull({0, 100}, {reach, 100}, 20);
    EXPECT_GT(std::abs(TurnOf(table) - rest), 10);
    // Ending a drag on the other table must not cut short the one still held here.
    other->OnDragEnd();
    ui.Release({reach, 100});
    Step(3);
    EXPECT_EQ(table->dragState(), DragState::EndToNone);
    StepSeconds(0.7);
    EXPECT_NEAR(TurnOf(table), rest, 0.01);
    EXPECT_EQ(table->dragState(), DragState::None);
    EXPECT_EQ(other->dragState(), DragState::None);
  }
}

TEST_F(CircleTableTest, StaysStillWhenAllAreVisibleOrTouchIsLocked) {
  const Ref<UICircleTable> table = AddTable();
  table->showNum = 6;
  ui.Drag({0, 100}, {-30, 100});
  StepSeconds(1);
  EXPECT_EQ(TurnOf(table), 0);
  table->isAverage = true;
  Scene::SetDisableTouch(true);
  ui.Drag({0, 100}, {-30, 100});
  EXPECT_EQ(TurnOf(table), 0);

  table->OnPress(true);
  // These calls bypass the touch input. A step of 500 at radius 100 would ask for the arcsine of
  // 5, which does not exist, and neither that nor NaN may reach the angle.
  for (const float step : {0.0f, 500.0f, NAN}) table->OnDrag({step, 0});
  EXPECT_EQ(TurnOf(table), 0);
}

TEST_F(CircleTableTest, AHandleServesTheNearestTableUntilAScriptChoosesAnother) {
  const Ref<UICircleTable> table = AddTable(), other = AddTable({0, -1000});
  const Ref<UIDragCircleTable> handle = table->GetComponentInChildren<UIDragCircleTable>();
  handle->owner().SetActive(false);
  handle->transform().SetParent(&other->transform());
  // The handle was off during the move. Once on again, it has to serve the table it now lies
  // under.
  handle->owner().SetActive(true);
  EXPECT_EQ(handle->circleTable, other);

  handle->circleTable = table;
  ui.Drag({0, 100}, {-30, 100});
  EXPECT_GT(TurnOf(table), 10);
  // The drag must not make the handle look for the nearest table again and undo the script's
  // choice.
  EXPECT_EQ(handle->circleTable, table);
}

class EllipseTableTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    table = Open(R"({"children": [{}, {}, {"active": false}, {}, {}], "components": [
      {"type": "UIEllipseTable", "xAxis": 120, "yAxis": 40, "speed": 0.5, "endProgress": 0.5, "endScale": 2}]})")
                ->GetComponent<UIEllipseTable>();
    SetGlobal("ring", table);
  }

  Ref<UIEllipseTable> table;
};

TEST_F(EllipseTableTest, AStillRingIsPlacedAndScaledAtOnce) {
  // The hidden child takes no place, so four children stand a quarter apart. Child 1 at 0.25 is at
  // the end of the x axis, and halfway to the end progress of 0.5 its scale is halfway from 1 to
  // 2.
  EXPECT_THAT(PlaceOf(table, 1), IsAt({120, 0, 0}));
  EXPECT_THAT(PlaceOf(table, 3), IsAt({0, -40, 0}));
  EXPECT_THAT(table->transform().GetChild(1)->localScale(), IsAt({1.5f, 1.5f, 1}));
  // The callback calls Reposition from within a reposition, and still each child may be heard just
  // once. The first child reports 1.0 rather than 0.
  Run(R"(heard = ""
         ring:SetMovingAction(function(child, place) heard = heard .. child .. ":" .. place .. " " ring:Reposition() end)
         ring:Reset())");
  EXPECT_EQ(Show("heard"), "1:1.0 2:0.25 3:0.5 4:0.75 ");
}

TEST_F(EllipseTableTest, TurnsByItselfAndBringsAChildToTheFrontTheShorterWay) {
  table->isAutoMove = true;
  // 15 frames are half a second, and at speed 0.5 that is a quarter turn.
  Step(15);
  EXPECT_THAT(PlaceOf(table, 0), IsAt({120, 0, 0}, 0.1f));

  table->isAutoMove = false;
  // The third child is at 0.75, so the ring goes back; the last is half a turn away, and a tie goes forward.
  Run("ring.moveIndex = 3 ring:MoveNodeToTarget()");
  Step(5);
  // Going back lowers the progress from 0.25 to about 0.17, whereas going forward would raise it.
  EXPECT_LT(table->progress, 0.2f);
  StepSeconds(1);
  EXPECT_THAT(PlaceOf(table, 3), IsAt({0, -40, 0}, 0.1f));
  EXPECT_THAT(table->transform().GetChild(3)->localScale(), IsAt({2, 2, 1}));
  table->progress = 0.25f;
  Run("ring.moveIndex = 99 ring:MoveNodeToTarget()");
  Step(5);
  // Index 99 is taken as the last child. Five frames forward lead from 0.25 to about 0.33, while
  // backward would give about 0.17.
  EXPECT_THAT(table->progress, testing::AllOf(testing::Gt(0.3f), testing::Lt(0.7f)));

  Run("ring:Dispose()");
  const float stopped = table->progress;
  Step(5);
  EXPECT_EQ(table->progress, stopped);
  EXPECT_TRUE(table->IsDispose);
}

TEST_F(EllipseTableTest, AMoveThatCouldNeverEndDoesNotBlockTheRing) {
  // At speed 0 the move makes no headway. If it stayed pending, it would hold back the turning
  // that is switched on after it.
  Run("ring.speed = 0 ring.moveIndex = 2 ring:MoveNodeToTarget() ring.speed = 0.5 ring.isAutoMove = true");
  Step(6);
  EXPECT_NEAR(table->progress, 0.1f, 0.001f);
  Run("UIUtil.RemoveAllChildren(ring.transform)");
  Step(3);
  Run("ring:Reposition() ring:MoveNodeToTarget()");
  Step(3);
  // The ring goes on turning without children: two times three frames add 0.05 each to the 0.1
  // from before.
  EXPECT_NEAR(table->progress, 0.2f, 0.001f);
}

}  // namespace
}  // namespace kelt::test
