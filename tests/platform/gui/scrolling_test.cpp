/*
 * Tests scroll views with drags, flicks, the wheel, a scroll bar and centring on a child. The
 * fixture's view moves its own transform, and the window's clip moves against it, so the content
 * slides behind an opening that stays in place. A larger y shows items further down: 0 is the
 * upper end and 400 the lower, since 500 pixels of content pass through a view of 100. StepSeconds
 * gives springs and coasting time to come to rest.
 */
#include "gui_fixture.h"
#include "platform/gui/scrolling/center_on_child.h"
#include "platform/gui/scrolling/scroll_bar.h"
#include "platform/gui/scrolling/scroll_drag_area.h"
#include "platform/gui/scrolling/scroll_view.h"

namespace kelt::test {
namespace {

/// A view of 100 by 100 on a column of ten items, each 100 by 50, that starts at its upper edge.
class Scrolling : public GuiTest {
 protected:
  Scrolling() {
    view->movement = ScrollView::Movement::Vertical;
    for (int i = 0; i < 10; ++i) {
      // The first item spans 0 to 50 and so touches the upper edge of the window. Even items are
      // red, odd ones blue.
      items.push_back(ui.AddBox(view, {0, 25 - 50.0f * i}, {100, 50}, i % 2 ? Color::Blue() : Color::Red()));
      items.back()->owner().AddComponent<ScrollDragArea>();
    }
    Step();
  }

  Vector3 position() const { return view->transform().localPosition(); }

  const Ref<Panel> window = ui.AddWindow(nullptr, {}, {100, 100});
  const Ref<ScrollView> view = window->owner().AddComponent<ScrollView>();
  std::vector<Ref<Widget>> items;
};

TEST_F(Scrolling, DragMovesTheContentBehindAFixedView) {
  int finished = 0, clicks = 0;
  view->onDragFinished = [&] { ++finished; };
  UiHooks::onClick.Add([&](Ref<SceneObject>) { ++clicks; });
  ui.Drag({0, -30}, {25, 0});
  StepSeconds(1);
  // The sideways part of the drag is lost, as the view moves vertically.
  EXPECT_THAT(position(), IsAt(0, 30));
  EXPECT_EQ(Find(Color::Blue()), (Rect{-50, -20, 100, 50}));
  // Red shows above and below the blue item, cut off by the window, so together it spans the full
  // view.
  EXPECT_EQ(Find(Color::Red()), (Rect{-50, -50, 100, 100}));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(clicks, 0);

  view->ResetPosition();
  EXPECT_THAT(position(), IsAt(0, 0));
  view->contentPivot = Pivot::Bottom;
  view->ResetPosition();
  EXPECT_THAT(position(), IsAt(0, 400));
}

TEST_F(Scrolling, EachMovementHasItsAxes) {
  // Otherwise the view would be held to its content, and the plain movement could not be compared.
  view->restrictWithinPanel = false;
  view->customMovement = {0.5f, -1};
  using enum ScrollView::Movement;
  const std::pair<ScrollView::Movement, Vector2> cases[] = {
      {Horizontal, {20, 0}}, {Vertical, {0, 10}}, {Unrestricted, {20, 10}}, {Custom, {10, -10}}};
  for (const auto& [movement, moved] : cases) {
    view->movement = movement;
    ui.Drag({}, {20, 10});
    EXPECT_THAT(position(), IsAt(moved.x, moved.y));
    // Back to the start, so that each case is measured from zero.
    view->MoveRelative(-moved);
  }
}

TEST_F(Scrolling, PullPastTheEndSpringsBack) {
  ui.Drag({0, 40}, {0, -40});
  // Past the end the content resists: it follows the 80 pixel pull by less than 60.
  EXPECT_THAT(position().y, testing::AllOf(testing::Lt(-20), testing::Gt(-60)));
  StepSeconds(1.5);
  EXPECT_THAT(position(), IsAt(0, 0));
  EXPECT_THAT(window->clipOffset(), IsAt(0, 0));

  view->dragEffect = ScrollView::DragEffect::Momentum;
  ui.Pull({0, 40}, {0, -40});
  // With Momentum the content doesn't go past its end even while the pointer is still down.
  EXPECT_THAT(position(), IsAt(0, 0));
}

TEST_F(Scrolling, FlickCoastsAndStopsInsideTheContent) {
  const auto flick = [&](int frames) {
    // The same 80 pixels in fewer frames make a faster flick.
    ui.Pull({0, -40}, {0, 40}, frames);
    ui.Release({0, 40});
    StepSeconds(4);
  };
  int stops = 0;
  view->onStoppedMoving = [&] { ++stops; };
  flick(5);
  // More than the 80 pixels dragged, so the content went on by itself after the release.
  EXPECT_THAT(position().y, testing::AllOf(testing::Gt(120), testing::Lt(300)));
  EXPECT_EQ(stops, 1);
  flick(1);
  flick(1);
  // Two of the fastest flicks would carry further, but the content ends at 400.
  EXPECT_THAT(position(), IsAt(0, 400));
}

TEST_F(Scrolling, DragEndsWhenThePressedItemIsDestroyed) {
  ui.Pull({0, 40}, {0, 0});
  DestroyImmediate(&items[0]->owner());
  ui.Release({});
  StepSeconds(2);
  EXPECT_FALSE(view->isDragging());
  // Without the first item the content begins 50 lower, so it moves up by 50 to meet the edge
  // again.
  EXPECT_THAT(position(), IsAt(0, 50));
}

TEST_F(Scrolling, BarAndWheelAgreeWithTheView) {
  const Ref<Widget> track = ui.AddBox(nullptr, {70, 0}, {10, 100}, Color::Green());
  const Ref<ScrollBar> bar = track->owner().AddComponent<ScrollBar>();
  bar->foreground = track;
  bar->direction = ScrollBar::Direction::TopToBottom;
  // The view is replaced by one that has its bar from the first frame. From here on `view` is
  // gone, and position() with it, so the window's transform is read.
  DestroyImmediate(view);
  const Ref<ScrollView> barred = window->owner().AddComponent<ScrollView>();
  barred->movement = ScrollView::Movement::Vertical;
  barred->verticalScrollBar = bar;
  Step();
  // The view shows 100 of 500 pixels, so the bar fills a fifth of its 100 pixels, at the top.
  EXPECT_EQ(Find(Color::Green()), (Rect{65, 30, 10, 20}));

  ui.Drag({70, 45}, {70, 5});
  // The 20 pixel bar has 80 pixels to travel. Moving it by 40 is half of that, and half of 400 is
  // 200.
  EXPECT_THAT(window->transform().localPosition(), IsAt(0, 200));
  ui.MoveTo({});
  Input::InjectWheel({0, -1});
  Step();
  // One notch of the wheel moved the content by 60, from 200 to 260.
  EXPECT_NEAR(bar->value(), 260.0 / 400, 0.001);
}

TEST_F(Scrolling, NearestChildIsCentredAfterADrag) {
  const Ref<CenterOnChild> centering = view->owner().AddComponent<CenterOnChild>();
  int arrivals = 0;
  centering->onFinished = [&] { ++arrivals; };
  centering->CenterOn(&items[0]->transform());
  StepSeconds(2);
  // The item's centre lies at 25, so the view goes to -25, even though that is past its upper end.
  EXPECT_THAT(position(), IsAt(0, -25));

  ui.Drag({0, -10}, {0, 80});
  StepSeconds(2);
  // The drag of 90 leads to about 65. There the third item's centre is nearest, at -75 + 65 = -10,
  // and centring it gives 75.
  EXPECT_EQ(centering->centeredObject(), &items[2]->owner());
  EXPECT_THAT(position(), IsAt(0, 75));
  EXPECT_EQ(arrivals, 2);

  centering->nextPageThreshold = 10;
  ui.Drag({}, {0, -15});
  // The third item is still nearest after 15 pixels, but a drag beyond the threshold moves on to
  // the neighbour.
  EXPECT_EQ(centering->centeredObject(), &items[1]->owner());
}

}  // namespace
}  // namespace kelt::test
