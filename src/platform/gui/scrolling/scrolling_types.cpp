/*
 * Registers the scroll components with the reflection registry: enums value by value, classes with
 * their base, and members by pointer. Settings go in with `Stored`, handlers with `Field`, getters
 * with `Property` and functions with `Method`. `DescribeScrolling` is the way in and runs the two
 * helpers in turn. The strings are separate from the C++ names, so renaming a member does not
 * change the name it is registered under.
 */
#include "platform/gui/gui_types.h"
#include "platform/gui/scrolling/center_on_child.h"
#include "platform/gui/scrolling/panel_spring.h"
#include "platform/gui/scrolling/scroll_bar.h"
#include "platform/gui/scrolling/scroll_drag_area.h"
#include "platform/gui/scrolling/scroll_view.h"
#include "platform/gui/widgets/panel.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

// Members meant for input and for other components, such as `Press`, `released` and
// `unbuiltContent`, are not described. Each method is named by a plain pointer, so giving one an
// overload would make its line ambiguous.
void DescribeScrollView(reflect::Registry& types) {
  // Nothing derives these pairs from the enum, so a new value needs its own pair here.
  types.Enum<ScrollView::Movement>("ScrollMovement", {{"Horizontal", ScrollView::Movement::Horizontal},
                                                      {"Vertical", ScrollView::Movement::Vertical},
                                                      {"Unrestricted", ScrollView::Movement::Unrestricted},
                                                      {"Custom", ScrollView::Movement::Custom}});
  types.Enum<ScrollView::DragEffect>("ScrollDragEffect",
                                     {{"None", ScrollView::DragEffect::None},
                                      {"Momentum", ScrollView::DragEffect::Momentum},
                                      {"MomentumAndSpring", ScrollView::DragEffect::MomentumAndSpring}});
  // `scrollAmount` is given by its getter alone; a change goes through `SetScrollAmount`, which
  // takes both axes and stops momentum and spring first.
  types.Class<ScrollView, Component>("ScrollView")
      .Stored("movement", &ScrollView::movement)
      .Stored("customMovement", &ScrollView::customMovement)
      .Stored("dragEffect", &ScrollView::dragEffect)
      .Stored("restrictWithinPanel", &ScrollView::restrictWithinPanel)
      .Stored("disableDragIfFits", &ScrollView::disableDragIfFits)
      .Stored("contentPivot", &ScrollView::contentPivot)
      .Stored("wheelStep", &ScrollView::wheelStep)
      .Stored("horizontalScrollBar", &ScrollView::horizontalScrollBar)
      .Stored("verticalScrollBar", &ScrollView::verticalScrollBar)
      .Field("onDragStarted", &ScrollView::onDragStarted)
      .Field("onDragFinished", &ScrollView::onDragFinished)
      .Field("onStoppedMoving", &ScrollView::onStoppedMoving)
      .Property("panel", &ScrollView::panel)
      .Property("isDragging", &ScrollView::isDragging)
      .Property("contentBounds", &ScrollView::contentBounds)
      .Property("scrollAmount", &ScrollView::scrollAmount)
      .Method("MoveRelative", &ScrollView::MoveRelative)
      .Method("SetScrollAmount", &ScrollView::SetScrollAmount)
      .Method("ResetPosition", &ScrollView::ResetPosition)
      .Method("RestrictWithinBounds", &ScrollView::RestrictWithinBounds)
      .Method("StopMomentum", &ScrollView::StopMomentum)
      .Method("StopSpring", &ScrollView::StopSpring);
}

void DescribeScrollHelpers(reflect::Registry& types) {
  // Goes through the setter, which clamps: a size of 1.5 becomes 1.
  types.Class<ScrollBar, Slider>("ScrollBar").Stored("barSize", &ScrollBar::barSize, &ScrollBar::SetBarSize);
  types.Class<ScrollDragArea, Control>("ScrollDragArea").Stored("scrollView", &ScrollDragArea::scrollView);
  // `Begin` is static, so it is passed as an ordinary function pointer among member pointers.
  types.Class<PanelSpring, Component>("PanelSpring")
      .Method("Begin", &PanelSpring::Begin)
      .Stored("target", &PanelSpring::target)
      .Stored("strength", &PanelSpring::strength)
      .Field("onFinished", &PanelSpring::onFinished);
  // `centeredObject` can only be read; `CenterOn` and `Recenter` change it, and spring the view
  // along with it.
  types.Class<CenterOnChild, Component>("CenterOnChild")
      .Stored("springStrength", &CenterOnChild::springStrength)
      .Stored("nextPageThreshold", &CenterOnChild::nextPageThreshold)
      .Field("onCenter", &CenterOnChild::onCenter)
      .Field("onFinished", &CenterOnChild::onFinished)
      .Property("centeredObject", &CenterOnChild::centeredObject)
      .Method("Recenter", &CenterOnChild::Recenter)
      .Method("CenterOn", &CenterOnChild::CenterOn);
}

}  // namespace

void DescribeScrolling(reflect::Registry& types) {
  DescribeScrollView(types);
  DescribeScrollHelpers(types);
}

}  // namespace kelt
