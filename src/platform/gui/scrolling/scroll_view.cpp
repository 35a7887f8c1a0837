/*
 * Turns touches, wheel turns and scroll bar changes into moves of the panel's content. `Press`
 * takes hold of a touch, `Drag` moves the content by the pointer's step, and `LateUpdate` folds
 * the steps of a frame into a velocity, on which it lets the content coast after `Release`.
 * `Overshoot` measures how far the content is from where it may rest, and `RestrictWithinBounds`
 * corrects that at once or through a `PanelSpring`. Beginning a spring stops the momentum, while a
 * new hold, a wheel turn or `SetScrollAmount` stops both.
 */
#include "platform/gui/scrolling/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/time.h"
#include "platform/gui/events/event_camera.h"
#include "platform/gui/scrolling/panel_spring.h"
#include "platform/gui/scrolling/scroll_bar.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/ui_space.h"
#include "platform/gui/widgets/widget.h"

namespace kelt {
namespace {

// Rates are per second: a quantity falls by a factor of e in 1 / rate seconds.
constexpr float kVelocityMemory = 25;
// `Coast` divides by the friction, so neither of these two may be zero.
constexpr float kFriction = 4;
constexpr float kFrictionPastEnd = 40;
constexpr float kSpringStrength = 10;
constexpr float kSlowestCoast = 20;
constexpr float kFastestCoast = 5000;
// How much of a drag applies while it pulls the content past its end.
constexpr float kPullPastEnd = 0.5f;
constexpr float kNotchesPerScrollUnit = 10;
// Content can grow without the view being told, so resting scroll bars are checked this often.
constexpr float kBarCheckSeconds = 0.25f;

// Takes the handler by value, so that it may replace the member it came from while it runs.
void Call(std::function<void()> handler) {
  if (handler) Guarded(handler);
}

// The move along one axis that covers the view with the content, or puts smaller content at its resting place.
float Correction(float viewStart, float viewSize, float start, float size, float restingPlace) {
  // In a view of 100 from 0, content of 300 may start from -200 to 0, so at -250 it gets a move of
  // 50. Content of 60 with a resting place of 1 starts at 40.
  const float slack = viewSize - size;
  if (slack >= 0) return viewStart + slack * restingPlace - start;
  return Clamp(start, viewStart + slack, viewStart) - start;
}

}  // namespace

Ref<Panel> ScrollView::panel() const { return owner().GetOrAddComponent<Panel>(); }

Vector2 ScrollView::axes() const {
  if (movement == Movement::Custom) return customMovement;
  return {movement == Movement::Vertical ? 0.0f : 1.0f, movement == Movement::Horizontal ? 0.0f : 1.0f};
}

Vector2 ScrollView::OnAxes(Vector2 vector) const {
  const Vector2 moving = axes();
  return {moving.x != 0 ? vector.x : 0, moving.y != 0 ? vector.y : 0};
}

Rect ScrollView::contentBounds() const {
  const std::optional<Rect> widgets = Widget::BoundsOf(transform(), transform());
  if (widgets && unbuiltContent) return Union(*widgets, *unbuiltContent);
  // With no content at all the view itself stands in, which makes both the range and the overshoot
  // zero.
  return widgets.value_or(unbuiltContent.value_or(innerView()));
}

Rect ScrollView::innerView() const {
  const Ref<Panel> own = panel();
  const Rect view = own->localRect();
  // Soft edges do not count as view: a width of 300 with a softness of 10 leaves 280.
  const Vector2 edge = own->clipping == Panel::Clipping::Soft ? own->clipSoftness : Vector2::Zero();
  return {view.x + edge.x, view.y + edge.y, view.width - 2 * edge.x, view.height - 2 * edge.y};
}

Vector2 ScrollView::range() const {
  const Vector2 excess = contentBounds().size() - innerView().size();
  return OnAxes({std::max(excess.x, 0.0f), std::max(excess.y, 0.0f)});
}

Vector2 ScrollView::Overshoot() const {
  if (panel()->clipping == Panel::Clipping::None) return {};
  const Rect view = innerView();
  const Rect content = contentBounds();
  const Vector2 rest = PivotOffset(contentPivot);
  const Vector2 move = OnAxes({Correction(view.x, view.width, content.x, content.width, rest.x),
                               Correction(view.y, view.height, content.y, content.height, rest.y)});
  // Callers compare the result with zero exactly, so a negligible difference must become a true
  // zero.
  return AreApart(move, {}) ? move : Vector2::Zero();
}

void ScrollView::MoveRelative(Vector2 offset) {
  if (offset != Vector2::Zero()) panel()->MoveContent(offset);
}

void ScrollView::SetScrollAmount(float x, float y) {
  StopMomentum();
  StopSpring();
  if (panel()->clipping == Panel::Clipping::None) return;
  // The amount counts down from the top, but y grows upwards.
  const Vector2 fraction = {x, 1 - y};
  // Lays the same fraction of content and view over each other. With a view of 100 from 0 and
  // content of 300 from -50, 0.5 gives 50 - 100 = -50, and the content starts at -100, halfway
  // through its range.
  MoveRelative(OnAxes(PointIn(innerView(), fraction) - PointIn(contentBounds(), fraction)));
}

void ScrollView::ResetPosition() {
  panel()->UpdateAnchors();
  const Vector2 rest = PivotOffset(contentPivot);
  SetScrollAmount(rest.x, 1 - rest.y);
}

bool ScrollView::RestrictWithinBounds(bool instant) {
  const Vector2 move = Overshoot();
  if (move == Vector2::Zero()) return false;
  if (instant || dragEffect != DragEffect::MomentumAndSpring) {
    MoveRelative(move);
  } else {
    PanelSpring::Begin(&owner(), transform().localPosition() + panel()->ToParentOffset(move), kSpringStrength);
  }
  return true;
}

void ScrollView::StopSpring() {
  if (const Ref<PanelSpring> spring = GetComponent<PanelSpring>()) spring->SetEnabled(false);
}

std::optional<Vector2> ScrollView::TouchedPoint() const {
  const std::shared_ptr<UiTouch>& touch = EventCamera::currentTouch();
  const std::optional<Vector3> point = touch ? EventCamera::LocalPoint(*touch, transform()) : std::nullopt;
  if (!point) return std::nullopt;
  // Scrolling moves the object and the clip offset in opposite directions, so the difference stays
  // the same under a resting pointer. Without it, each move of the content would read as a drag
  // back.
  return point->xy() - panel()->clipOffset();
}

void ScrollView::Press(bool pressed) {
  const std::shared_ptr<UiTouch>& touch = EventCamera::currentTouch();
  if (!isActiveAndEnabled() || !touch) return;
  if (!pressed) {
    if (touch == touch_) Release();
    return;
  }
  const std::optional<Vector2> point = TouchedPoint();
  // A second touch cannot take over a view that is held.
  if ((touch_ && touch_ != touch) || !point || (disableDragIfFits && range() == Vector2::Zero())) return;
  touch_ = touch;
  lastPoint_ = *point;
  draggedThisFrame_ = {};
  StopMomentum();
  StopSpring();
}

void ScrollView::Drag() {
  const std::optional<Vector2> point = TouchedPoint();
  if (!point || touch_ != EventCamera::currentTouch()) return;
  Vector2 move = Vector2::Scale(*point - std::exchange(lastPoint_, *point), axes());
  if (!std::exchange(dragging_, true)) Call(onDragStarted);

  const bool springs = dragEffect == DragEffect::MomentumAndSpring;
  // The overshoot points back into range, so a negative product means pulling further out: with an
  // overshoot of 30, a move of -10 becomes -5.
  if (restrictWithinPanel && springs && Vector2::Dot(Overshoot(), move) < 0) move *= kPullPastEnd;
  MoveRelative(move);
  draggedThisFrame_ += move;
  if (restrictWithinPanel && !springs) RestrictWithinBounds(true);
}

void ScrollView::Release() {
  // Counts the steps made since the last `LateUpdate`. Without any, another sample would only pull
  // the velocity towards zero.
  if (draggedThisFrame_ != Vector2::Zero()) TrackVelocity();
  touch_ = nullptr;
  const bool dragged = std::exchange(dragging_, false);
  if (dragEffect == DragEffect::None) StopMomentum();
  if (restrictWithinPanel) RestrictWithinBounds(false);
  // Comes after the restriction, so that a spring begun by a listener replaces the one begun
  // above. The touch is cleared by then too.
  released();
  if (dragged) Call(onDragFinished);
}

void ScrollView::Scroll(float delta) {
  if (!isActiveAndEnabled() || touch_) return;
  StopMomentum();
  StopSpring();
  const float distance = delta * kNotchesPerScrollUnit * wheelStep;
  // The wheel drives y wherever the view moves along it, and x otherwise. At a `wheelStep` of 60,
  // a delta of 0.1 moves the content down by 60.
  MoveRelative(axes().y != 0 ? Vector2{0, -distance} : Vector2{distance, 0});
  if (restrictWithinPanel) RestrictWithinBounds(true);
  released();
}

void ScrollView::OnCreate() { panel(); }

void ScrollView::Start() {
  Follow(horizontalScrollBar, true);
  Follow(verticalScrollBar, false);
}

void ScrollView::OnDisable() {
  // Drops the touch without `released` or `onDragFinished`.
  touch_ = nullptr;
  dragging_ = false;
  StopMomentum();
}

void ScrollView::LateUpdate() {
  // The pressed item may be gone, and then its release never comes here.
  if (touch_ && !touch_->down) Release();
  if (touch_) {
    TrackVelocity();
  } else if (velocity_ != Vector2::Zero()) {
    Coast(Time::unscaledDeltaTime());
  }
  UpdateScrollBars();
}

void ScrollView::TrackVelocity() {
  const float deltaTime = Time::unscaledDeltaTime();
  const Vector2 dragged = std::exchange(draggedThisFrame_, {});
  // A frame without length has no velocity, and would divide by zero.
  if (deltaTime <= 0) return;
  // From rest, 20 units in 0.04 s are 500 a second, of which 1 - 1/e is taken: about 316.
  velocity_ = Lerp(velocity_, dragged / deltaTime, 1 - std::exp(-kVelocityMemory * deltaTime));
  if (velocity_.magnitude() > kFastestCoast) velocity_ = velocity_.normalized() * kFastestCoast;
}

void ScrollView::Coast(float deltaTime) {
  // Past an end it brakes rather than stops, which gives a list that recycles its items the time to extend.
  const float friction = restrictWithinPanel && Overshoot() != Vector2::Zero() ? kFrictionPastEnd : kFriction;
  const float kept = std::exp(-friction * deltaTime);
  // The exact distance under decaying velocity, so it does not depend on the frame rate. At
  // friction 4, slowing from 400 to 20 covers (400 - 20) / 4 = 95 units.
  MoveRelative(velocity_ * ((1 - kept) / friction));
  velocity_ *= kept;

  // `RestrictWithinBounds` moves the content, so it stands last, behind the conditions. With the
  // spring effect the content is brought back only once it has slowed down.
  const bool hitEnd = restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring && RestrictWithinBounds(true);
  if (!hitEnd && velocity_.magnitude() >= kSlowestCoast) return;
  StopMomentum();
  if (restrictWithinPanel) RestrictWithinBounds(false);
  Call(onStoppedMoving);
}

Vector2 ScrollView::scrollAmount() const {
  const Rect view = innerView();
  const Rect content = contentBounds();
  const Vector2 length = range();
  return {InverseLerp(0, length.x, view.x - content.x), InverseLerp(0, length.y, content.yMax() - view.yMax())};
}

void ScrollView::Follow(const Ref<ScrollBar>& bar, bool horizontal) {
  if (!bar) return;
  bar->onChange.Add(Bind(this, [horizontal](ScrollView& self, float value) {
    // The change came from `UpdateScrollBars`; passing it on would stop the momentum and the
    // spring that caused it.
    if (self.updatingBars_) return;
    const Vector2 amount = self.scrollAmount();
    self.SetScrollAmount(horizontal ? value : amount.x, horizontal ? amount.y : value);
  }));
}

void ScrollView::UpdateScrollBars() {
  if (!horizontalScrollBar && !verticalScrollBar) return;
  // `shownOffset_` starts out empty, so the first call gets through.
  if (shownOffset_ == panel()->clipOffset() && Time::unscaledTime() < nextBarUpdate_) return;
  shownOffset_ = panel()->clipOffset();
  nextBarUpdate_ = Time::unscaledTime() + kBarCheckSeconds;

  const auto show = [](const Ref<ScrollBar>& bar, float viewSize, float length, float amount) {
    if (!bar) return;
    // A view of 100 with 300 left to scroll gives a handle of 0.25.
    bar->SetBarSize(length > 0 ? viewSize / (viewSize + length) : 1);
    bar->SetValue(amount);
  };
  const Vector2 view = innerView().size(), length = range(), amount = scrollAmount();
  updatingBars_ = true;
  show(horizontalScrollBar, view.x, length.x, amount.x);
  show(verticalScrollBar, view.y, length.y, amount.y);
  updatingBars_ = false;
}

}  // namespace kelt
