/*
 * Drives small UI controls through simulated frames, mouse drags and script callbacks, and checks
 * where widgets and models end up and what the callbacks were told. Most tests build their widgets
 * on the fixture's 400 by 300 stage, act on them, step one or more frames and then compare.
 * Controls do their work while frames run, so a check placed before the step would see the old
 * state.
 */
#include "platform/gfx/screen.h"
#include "platform/gui/events/ui_listener.h"
#include "platform/gui/scrolling/scroll_drag_area.h"
#include "platform/gui/scrolling/scroll_view.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/texture_widget.h"
#include "ui/controls/animated_depth.h"
#include "ui/controls/clip_config.h"
#include "ui/controls/drag_with_mouse.h"
#include "ui/controls/my_ui_center_on_child.h"
#include "ui/controls/re_size_to_screen_size.h"
#include "ui/controls/spin_with_mouse_x.h"
#include "ui/controls/ui_drag_drop_listener.h"
#include "ui_fixture.h"

namespace kelt::test {
namespace {

using ControlsTest = UiTest;

TEST_F(ControlsTest, AFullScreenWidgetFollowsTheWindowOnlyOnAPc) {
  ui.root->scaling = UiRoot::Scaling::FixedHeight;
  const Ref<Widget> back = ui.Add<Widget>();
  const Ref<ReSizeToScreenSize> sizer = back->owner().AddComponent<ReSizeToScreenSize>();
  EXPECT_EQ(back->localRect().size(), (Vector2{400, 300}));
  Screen::SetResolution(200, 100);
  Step();
  EXPECT_EQ(back->width(), 400);
  // With the height fixed at 300, a window of 200 by 100 has the aspect 2 and so a width of 600.
  // The height of 7 survives because resizeHeight is off.
  config->usePCAssets = true;
  sizer->resizeHeight = false;
  back->SetHeight(7);
  Step();
  EXPECT_EQ(back->localRect().size(), (Vector2{600, 7}));
}

TEST_F(ControlsTest, ADraggedCloneReportsToTheOriginalsCallbacks) {
  ui.AddBox(nullptr, {100, 0}, {50, 50})->SetName("Slot");
  const Ref<UIDragDropListener> item = ui.AddBox(nullptr, {}, {40, 40})->owner().AddComponent<UIDragDropListener>();
  item->cloneOnDrag = true;
  SetGlobal("item", item);
  Run(R"(heard = ""
         item.onDragStart = function(object) heard = heard .. "start " .. object.name .. ";" end
         item.onDragDrop = function(surface) heard = heard .. "drop " .. surface.name .. ";" end)");
  Step();
  ui.Drag({0, 0}, {100, 0});
  // This drag ends where no box lies, so it adds a start but no drop to the record.
  ui.Drag({0, 0}, {0, 100});
  EXPECT_EQ(Show("heard"), "start Box;drop Slot;start Box;");
  EXPECT_FALSE(SceneObject::Find("Box (Clone)"));

  // The clone carries the original's callbacks, but it cannot be dragged into a clone of its own:
  // its StartDragging gives nil.
  Run("copy = item:StartDragging()");
  EXPECT_EQ(Show("copy.name, copy.onDragDrop == item.onDragDrop, copy:StartDragging()"), "Box (Clone) true nil");
}

TEST_F(ControlsTest, DragsMoveAndTiltTheirTargetsAndAreNoClicks) {
  const Ref<Widget> pad = ui.AddBox(nullptr, {}, {300, 300});
  const Ref<DragWithMouse> mover = pad->owner().AddComponent<DragWithMouse>();
  const Ref<SpinWithMouseX> spinner = pad->owner().AddComponent<SpinWithMouseX>();
  const Ref<Transform> model = mover->target = spinner->target = &SceneObject::Create()->transform();
  // The yaw tells apart two ways to tilt. A quarter turn about the parent's X axis brings up to Z,
  // as expected below, while one about the model's own turned X axis would bring it to the world's
  // X axis.
  model->SetLocalEulerAngles({0, 90, 0});
  spinner->speed = 2;
  UiListener::Get(&pad->owner())->onClick.Add([](auto&&...) { ADD_FAILURE() << "clicked"; });
  Step();
  ui.Drag({0, 0}, {75, 90});
  // One world unit is 150 pixels on this stage, so 75 and 90 pixels become 0.5 and 0.6.
  EXPECT_THAT(model->localPosition(), IsAt({0.5f, 0.6f, 0}));
  EXPECT_THAT(model->up(), IsAt({0, 0, 1}));

  // With isUI the distance is added unscaled: 0.5 + 6 = 6.5. The pull is level, so the tilt stays
  // as it was.
  mover->isUI = true;
  ui.Pull({0, 0}, {6, 0}, 1);
  ui.Release({6, 0});
  Step();
  EXPECT_THAT(model->localPosition(), IsAt({6.5f, 0.6f, 0}));
  EXPECT_THAT(model->up(), IsAt({0, 0, 1}));
}

TEST_F(ControlsTest, ACentringListNamesTheItemThatHasArrived) {
  const Ref<Panel> window = ui.AddWindow(nullptr, {}, {300, 100});
  window->owner().AddComponent<ScrollView>();
  const Ref<MyUICenterOnChild> list = ui.Add<MyUICenterOnChild>(window);
  for (const float x : {20, 120, 220}) {
    const Ref<Widget> page = ui.AddBox(list, {x, 0}, {90, 90});
    // The float 20 is formatted without a fraction, which gives the name Page20.
    page->SetName(fmt::format("Page{}", x));
    page->owner().AddComponent<ScrollDragArea>();
  }
  SetGlobal("list", list);
  Run(R"(heard = ""
         list.onFinishedHandler = function(name) heard = heard .. name .. ";" end
         list.onPressedHandler = function(name) pressed = name end)");
  // The handlers are set before the first frames run, so the list's own first centring, on Page20,
  // is heard as well.
  StepSeconds(1.5);
  ui.Drag({0, 0}, {-80, 0});
  StepSeconds(1.5);
  Run("list:_onPressed()");
  EXPECT_EQ(Show("heard, pressed"), "Page20;Page120; Page120");
}

TEST_F(ControlsTest, ADepthOffsetCountsFromTheDepthsAtEnabling) {
  const Ref<Widget> low = ui.Add<Widget>(), gone = ui.Add<Widget>(low), high = ui.Add<Widget>(low);
  low->SetDepth(3);
  high->SetDepth(5);
  const Ref<AnimatedDepth> group = low->owner().AddComponent<AnimatedDepth>();
  // The widget is destroyed after the group was enabled with it in place, so the updates below
  // must get past a dead entry.
  DestroyImmediate(gone);
  const auto depthsAt = [&](int offset) {
    group->depthOffset = offset;
    Step();
    return std::pair(low->depth(), high->depth());
  };
  EXPECT_EQ(depthsAt(10), std::pair(13, 15));
  EXPECT_EQ(depthsAt(0), std::pair(3, 5));
  depthsAt(10);
  // Enabling again takes the current depths, 13 and 15, as the new base, so an offset of 1 gives
  // 14 and 16 and not 4 and 6.
  group->SetEnabled(false);
  group->SetEnabled(true);
  EXPECT_EQ(depthsAt(1), std::pair(14, 16));
}

TEST(ClipConfig, TheCircleRunsClockwiseFromItsTop) {
  const std::vector<Vector2>& nodes = ClipConfig::CIRCLE_CLIP_NODES();
  ASSERT_EQ(nodes.size(), 64);
  // With 64 nodes a step is 5.625 degrees, so node 16 is a quarter turn on, at the right edge, and
  // node 32 is at the bottom. The sum of both distances is small only if each of them is.
  EXPECT_LT(Vector2::Distance(nodes[16], {1, 0.5f}) + Vector2::Distance(nodes[32], {0.5f, 0}), 1e-5f);
}

}  // namespace
}  // namespace kelt::test
