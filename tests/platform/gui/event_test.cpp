/*
 * Checks how raw input turns into GUI events: which object is hit, which events it raises and in
 * what order. Listen records an object's events as short phrases in `heard`, and Heard runs frames
 * and hands over what was gathered since the last call. ClickedAt asks the global click hook
 * instead, so it also tells a click on empty space from a click that was never reported. Injected
 * input waits until a frame is run.
 */
#include "gui_fixture.h"
#include "platform/base/error.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gui/events/event_camera.h"
#include "platform/physics/collider.h"

namespace kelt::test {
namespace {

class Events : public GuiTest {
 protected:
  // The name matters: it is what `heard` and ClickedAt report.
  Ref<Widget> AddTarget(const std::string& name, Vector2 position = {}, const Ref<Component>& parent = nullptr) {
    const Ref<Widget> box = ui.AddBox(parent, position, {60, 60});
    box->SetName(name);
    return box;
  }

  /// Notes in `heard` what happens to the object.
  void Listen(const Ref<Widget>& widget) {
    const Ref<UiListener> listener = UiListener::Get(&widget->owner());
    // The trailing `auto...` swallows whatever else an event passes, so one handler fits events of
    // different signatures. `what` is copied because the handler outlives this call.
    const auto note = [this](auto& event, const std::string& what) {
      event.Add(
          [this, what](const Ref<SceneObject>& object, auto...) { heard.push_back(object->name() + " " + what); });
    };
    // Events with an on and an off state are noted with a sign, as in "a +press" and "a -press".
    const auto noteSwitch = [this](UiEvent<bool>& event, const std::string& what) {
      event.Add([this, what](const Ref<SceneObject>& object, bool on) {
        heard.push_back(object->name() + (on ? " +" : " -") + what);
      });
    };
    noteSwitch(listener->onHover, "hover");
    noteSwitch(listener->onPress, "press");
    noteSwitch(listener->onSelect, "select");
    noteSwitch(listener->onTooltip, "tooltip");
    note(listener->onClick, "click");
    note(listener->onDoubleClick, "double");
    note(listener->onScroll, "scroll");
    note(listener->onKey, "key");
    note(listener->onDragStart, "start");
    note(listener->onDrag, "drag");
    note(listener->onDragEnd, "end");
    note(listener->onDragOver, "over");
    note(listener->onDragOut, "out");
    note(listener->onDrop, "drop");
  }

  std::vector<std::string> Heard(int frames = 1) {
    Step(frames);
    // Emptied on return, so each expectation sees just the events since the one before.
    return std::exchange(heard, {});
  }

  std::string ClickedAt(Vector2 position) {
    // Stays "unheard" if the hook isn't called, whereas a click that hits no object calls it with
    // null and gives "nothing".
    std::string name = "unheard";
    UiHooks::onClick.Add(&name, [&](const Ref<SceneObject>& object) { name = object ? object->name() : "nothing"; });
    // Lets changes to depth, alpha or colliders take effect before the click is aimed.
    Step();
    ui.Click(position);
    Step();
    // The handler refers to the local `name` and must be gone before this returns. The address of
    // `name` serves as its key.
    UiHooks::onClick.Remove(&name);
    return name;
  }

  std::vector<std::string> heard;
};

TEST_F(Events, InputKeepsItsStateFromFrameToFrame) {
  Input::InjectKeyTap(KeyCode::Escape);
  Input::InjectKey(KeyCode::D, true);
  Input::InjectWheel({0, -2});
  Input::InjectTouch(4, TouchPhase::Began, {10, 20});
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Step();
  // A tap presses and releases within one frame, so both edges show at once.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape) && Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.2f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  Input::SetMultiTouchEnabled(false);
  // The key is still held, so this repeat is no new press, though the axis stays at 1.
  Input::InjectKey(KeyCode::D, true);
  // With multi-touch off, a second finger is ignored while the first is down.
  Input::InjectTouch(5, TouchPhase::Began, {0, 0});
  Input::InjectTouch(4, TouchPhase::Moved, {15, 20});
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::D));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_THAT(Input::GetTouch(0).deltaPosition, IsAt(5, 0));
  // The finger also stands in for the mouse, as position and as button 0.
  EXPECT_THAT(Input::mousePosition(), IsAt(15, 20));

  Input::InjectTouch(4, TouchPhase::Ended, {15, 20});
  // Two frames on, the lifted finger is no longer listed, and asking for it throws.
  Step(2);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_THROW(Input::GetTouch(0), Error);
}

TEST_F(Events, ClickReachesOnlyTheTopmostEnabledCollider) {
  const Ref<Widget> low = AddTarget("low");
  const Ref<Widget> high = AddTarget("high");
  // The window shows 20 by 20 pixels, so its 60 by 60 box can be hit just up to 10 from the
  // centre. At x = 20 the click falls through to "high".
  const Ref<Panel> window = ui.AddWindow(nullptr, {}, {20, 20});
  low->SetDepth(4);
  high->SetDepth(5);
  AddTarget("clipped", {}, window);
  EXPECT_EQ(ClickedAt({}), "clipped");
  EXPECT_EQ(ClickedAt({20, 0}), "high");
  // A fully transparent window takes no clicks.
  window->SetAlpha(0);
  EXPECT_EQ(ClickedAt({}), "high");
  high->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(ClickedAt({}), "low");
  EXPECT_EQ(ClickedAt({40, 0}), "nothing");
  // A mask of 0 shuts out every object, yet the click itself is still reported.
  ui.events->eventReceiverMask = 0;
  EXPECT_EQ(ClickedAt({}), "nothing");
}

TEST_F(Events, SecondCameraSeesOnlyItsDepthRange) {
  const Ref<Camera> near = ui.Add<Camera>();
  near->CopyFrom(ui.camera);
  near->SetEnabled(false);
  near->depth = -100;
  // This range takes in the box moved by -11 but not the one left in place.
  near->nearClipPlane = -28;
  near->farClipPlane = -8;
  near->owner().AddComponent<EventCamera>();
  AddTarget("plain", {-50, 0});
  Transform& lifted = AddTarget("lifted", {50, 0})->transform();
  lifted.SetPosition(lifted.position() + Vector3{0, 0, -11});
  // The main camera gives up its events, so any hit comes from the second one, which works
  // although its Camera is disabled.
  ui.events->eventReceiverMask = 0;
  EXPECT_EQ(ClickedAt({-50, 0}), "nothing");
  EXPECT_EQ(ClickedAt({50, 0}), "lifted");

  // The main camera draws the plain box alone. With both in view the area would reach from -80 to
  // 80.
  EXPECT_EQ(Find(Color::White()), (Rect{-80, -30, 60, 60}));
  // A higher depth draws later, and then the lifted box is all that is left in the picture.
  near->depth = 1;
  near->SetEnabled(true);
  EXPECT_EQ(Find(Color::White()), (Rect{20, -30, 60, 60}));
}

TEST_F(Events, MouseRaisesItsEventsInOrder) {
  Listen(AddTarget("a", {-50, 0}));
  Listen(AddTarget("b", {50, 0}));
  Step();
  ui.MoveTo({-50, 0});
  // The tooltip needs the pointer to rest for a while, and 40 frames are enough.
  EXPECT_THAT(Heard(40), ElementsAre("a +hover", "a +tooltip"));
  ui.Click({-50, 0});
  EXPECT_THAT(Heard(), ElementsAre("a -tooltip", "a +select", "a +press", "a -press", "a click"));
  ui.Click({-50, 0});
  // Already selected, "a" raises no second "+select". The quick repeat adds "double" after the
  // usual click.
  EXPECT_THAT(Heard(), ElementsAre("a +press", "a -press", "a click", "a double"));
  Input::InjectWheel({0, 1});
  Input::InjectKeyTap(KeyCode::A);
  // The wheel goes to the object under the pointer, the key to the selected one. Here both are
  // "a".
  EXPECT_THAT(Heard(), ElementsAre("a scroll", "a key"));

  ui.Press({-50, 0});
  // Two pixels are too few to start a drag; ten are enough.
  ui.MoveTo({-48, 0});
  EXPECT_THAT(Heard(), ElementsAre("a +press"));
  ui.MoveTo({-40, 0});
  EXPECT_THAT(Heard(), ElementsAre("a start", "a over", "a drag"));
  ui.MoveTo({50, 0});
  // The drag stays with "a", the pressed object, while over and hover pass to "b".
  EXPECT_THAT(Heard(), ElementsAre("a out", "b over", "a drag", "a -hover", "b +hover"));
  ui.Release({50, 0});
  // A release after a drag gives a drop on the object below and no click.
  EXPECT_THAT(Heard(), ElementsAre("b out", "a end", "a -press", "b drop"));
  ui.Click({0, 100});
  EXPECT_THAT(Heard(), ElementsAre("b -hover", "a -select"));
}

TEST_F(Events, FingersAreFollowedApart) {
  Listen(AddTarget("a", {-50, 0}));
  Listen(AddTarget("b", {50, 0}));
  const auto both = [&](TouchPhase first, TouchPhase second) {
    Input::InjectTouch(0, first, ui.ToScreen({-50, 0}));
    Input::InjectTouch(1, second, ui.ToScreen({50, 0}));
  };
  Step();
  both(TouchPhase::Began, TouchPhase::Began);
  // Presses are kept per finger but there is one selection, so the second finger takes it from
  // "a".
  EXPECT_THAT(Heard(), ElementsAre("a +select", "a +press", "a -select", "b +select", "b +press"));
  // A cancelled finger lets go without a click; an ended one clicks.
  both(TouchPhase::Canceled, TouchPhase::Ended);
  EXPECT_THAT(Heard(), ElementsAre("a -press", "b -press", "b click"));

  ui.events->allowMultiTouch = false;
  both(TouchPhase::Began, TouchPhase::Began);
  both(TouchPhase::Ended, TouchPhase::Ended);
  // The second finger goes unheard. "b" merely loses the selection it had from before.
  EXPECT_THAT(Heard(), ElementsAre("b -select", "a +select", "a +press", "a -press", "a click"));
}

TEST_F(Events, HandlersMayCallOffTheClickThrowOrDestroyTheirObject) {
  const Ref<UiListener> listener = UiListener::Get(&AddTarget("a")->owner());
  // Clearing `clicks` during the press calls off the click that the release would raise.
  listener->onPress.Add([](Ref<SceneObject>, bool) { EventCamera::currentTouch()->clicks = false; });
  EXPECT_EQ(ClickedAt({}), "unheard");

  listener->onPress.Clear();
  // The second handler runs even though the first one throws: the next click finds the box gone.
  listener->onClick.Add([](Ref<SceneObject>) { Fail("bad handler"); });
  listener->onClick.Add([](Ref<SceneObject> object) { DestroyImmediate(object); });
  // The hook gets the object while it still exists, or its name could not be read.
  EXPECT_EQ(ClickedAt({}), "a");
  EXPECT_EQ(ClickedAt({}), "nothing");
  EXPECT_EQ(log.Count("bad handler"), 1);
  // The fixture fails a test that leaves errors in the log, so the expected one is removed.
  log.Clear();
}

TEST_F(Events, ClearingTheHooksDropsTheirListeners) {
  UiHooks::onMouseMove.Add([&](Vector2) { heard.push_back("move"); });
  UiHooks::onNavigate.Add([&](Ref<SceneObject>, KeyCode) { heard.push_back("navigate"); });
  UiHooks::onPan.Add([&](Ref<SceneObject>, Vector2) { heard.push_back("pan"); });
  // Each call needs another x, as a pointer that stays in place raises no move.
  const auto act = [&](float x) {
    ui.MoveTo({x, 0});
    Input::InjectKeyTap(KeyCode::LeftArrow);
    Input::InjectWheel({1, 0});
    return Heard();
  };
  EXPECT_THAT(act(1), ElementsAre("move", "navigate", "pan"));
  UiHooks::Clear();
  EXPECT_THAT(act(2), IsEmpty());
}

}  // namespace
}  // namespace kelt::test
