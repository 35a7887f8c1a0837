/*
 * Tells the reflection registry which members of the widget classes scripts can reach, and under
 * which names. `DescribeOwnWidgets` is the entry: it passes one registry through a function for
 * each group of widgets and describes the fade itself. The compiler checks the member pointers but
 * not the strings beside them, so a C++ member can be renamed freely while its string has to stay
 * as scripts spell it, `ResetPostion` included.
 */
#include "platform/gui/scrolling/scroll_view.h"
#include "platform/gui/widgets/atlas.h"
#include "platform/gui/widgets/label.h"
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"
#include "ui/widgets/auto_fade.h"
#include "ui/widgets/symbol_label.h"
#include "ui/widgets/ui_circle_table.h"
#include "ui/widgets/ui_drag_circle_table.h"
#include "ui/widgets/ui_ellipse_table.h"
#include "ui/widgets/ui_scroll_view_curves_sort.h"
#include "ui/widgets/ui_scroll_view_ex.h"
#include "ui/widgets/ui_scroll_view_src_sort.h"

namespace kelt {

namespace {

using CurveList = UIScrollViewCurvesSort;

// To scripts, a curve and its text are two fields.
template <CurvesData CurveList::*kData>
void DescribeCurve(reflect::ClassBuilder<CurveList>& list, std::string_view curveName, std::string_view textName) {
  // `kData` is a template argument, so the four lambdas need no capture and each curve gets its
  // own set. The curve's getter returns a reference into the component, while the text's getter
  // returns a copy, so a changed text has to come back through its setter.
  list.Stored(
          curveName, [](CurveList& self) -> Curve& { return (self.*kData).curve; },
          [](CurveList& self, const Curve& curve) { (self.*kData).curve = curve; })
      .Stored(
          textName, [](const CurveList& self) { return (self.*kData).outPutData; },
          [](CurveList& self, const std::string& text) { (self.*kData).outPutData = text; });
}

void DescribeSymbolLabel(reflect::Registry& types) {
  // `CalculateSinglePosition` has two forms under one script name. `Overload` spells out the
  // parameters of each, because the bare address of an overloaded method is ambiguous; a changed
  // parameter list must be changed here too. `UpdateCharacterPosition` and
  // `_UpdateCharacterPosition` are separate methods, and the underscore is part of the script
  // name.
  types.Class<SymbolLabel, Component>("SymbolLabel")
      .Stored("label", &SymbolLabel::label)
      .Stored("atlas", &SymbolLabel::atlas)
      .Stored("symbolParent", &SymbolLabel::symbolParent)
      .Stored("symbolSize", &SymbolLabel::symbolSize)
      .Stored("offsetX", &SymbolLabel::offsetX)
      .Stored("offsetY", &SymbolLabel::offsetY)
      .Stored("calTraLine", &SymbolLabel::calTraLine)
      .Method("UpdateLabel", &SymbolLabel::UpdateLabel)
      .Method("Clear", &SymbolLabel::Clear)
      .Method("GetSymTxtSizeToPlaceTxtSize", &SymbolLabel::GetSymTxtSizeToPlaceTxtSize)
      .Method("UpdateCharacterPosition", &SymbolLabel::UpdateCharacterPosition)
      .Method("_UpdateCharacterPosition", &SymbolLabel::_UpdateCharacterPosition)
      .Method("CalculateSinglePosition", Overload<int, bool>(&SymbolLabel::CalculateSinglePosition),
              Overload<Label&, const std::string&, int, bool>(&SymbolLabel::CalculateSinglePosition));
}

}  // namespace

void DescribeRecyclingList(reflect::Registry& types) {
  using List = UIScrollViewEx;
  using Item = Ref<SceneObject>;
  using Fill = List::ScrollViewDataChangeUpdate;
  // `SetData` is offered with and without the creation callback, and `UpdateItem` with and without
  // an index. `ResetPostion` needs its default repeated here, since a pointer to a method carries
  // no default arguments: a script that passes nothing gets `true`. `_itemList` and `dataIndexMap`
  // go through lambdas that return the member by value.
  types.Class<List, Component>("UIScrollViewEx")
      .Internal()
      .Stored("_gridSize", &List::_gridSize)
      .Stored("_itemSize", &List::_itemSize)
      .Stored("_spaceSize", &List::_spaceSize)
      .Stored("_fAutoVelocity", &List::_fAutoVelocity)
      .Stored("_scrollViewItem", &List::_scrollViewItem)
      .Stored("_gItemMirv", &List::_gItemMirv)
      .Stored("isAuto", &List::isAuto)
      .Stored("maxNum", &List::maxNum)
      .Stored("curNum", &List::curNum)
      .Field("_dataChangedUpdateDel", &List::_dataChangedUpdateDel)
      .Field("_itemCreatedDelForLua", &List::_itemCreatedDelForLua)
      .Property("_iMaxNums", &List::_iMaxNums)
      .Property("_iCurrentNums", &List::_iCurrentNums)
      .Property("_iCurrentItemIdx", &List::_iCurrentItemIdx)
      .Property("_tItemRoot", &List::_tItemRoot)
      .Property("_itemList", [](const List& self) { return self._itemList; })
      .Property("dataIndexMap", [](const List& self) { return self.dataIndexMap; })
      .Method("SetData", Overload<Item, int, int, Fill>(&List::SetData),
              Overload<Item, int, int, Fill, List::ScrollViewItemCreateDelForLua>(&List::SetData))
      .Method("UpdateItem", Overload<>(&List::UpdateItem), Overload<int>(&List::UpdateItem))
      .Method("ResetNumAndPosition", &List::ResetNumAndPosition)
      .Method("ResetPostion", WithDefaults(&List::ResetPostion, true))
      .Method("GotoIndex", &List::GotoIndex)
      .Method("ChangeSize", &List::ChangeSize)
      .Method("ClearItems", &List::ClearItems)
      .Method("SetDisablePosition", &List::SetDisablePosition);
}

void DescribeTables(reflect::Registry& types) {
  // Each name is paired with its enumerator and not with a number, so reordering the enum leaves
  // the script names correct. A new state needs its own entry here.
  types.Enum<DragState>("DragState", {{"None", DragState::None},
                                      {"ReadyToDrag", DragState::ReadyToDrag},
                                      {"Dragging", DragState::Dragging},
                                      {"DragEnd", DragState::DragEnd},
                                      {"EndToNone", DragState::EndToNone}});
  // `UISelfComponent` is named as the base, so `useLuaParam`, `Dispose` and `IsDispose` are not
  // repeated; `DescribeUISelfComponent` registers them. The drag handlers are ordinary methods
  // here, which lets scripts call them directly.
  types.Class<UICircleTable, UISelfComponent>("UICircleTable")
      .Stored("angle", &UICircleTable::angle)
      .Stored("startAngle", &UICircleTable::startAngle)
      .Stored("radius", &UICircleTable::radius)
      .Stored("showNum", &UICircleTable::showNum)
      .Stored("remainWidth", &UICircleTable::remainWidth)
      .Stored("isChildRotate", &UICircleTable::isChildRotate)
      .Stored("isAverage", &UICircleTable::isAverage)
      .Stored("hideInactive", &UICircleTable::hideInactive)
      .Stored("theta", &UICircleTable::theta)
      .Stored("_color", &UICircleTable::_color)
      .Method("ExecuteSetPos", &UICircleTable::ExecuteSetPos)
      .Method("RePosition", &UICircleTable::RePosition)
      .Method("ReChild", &UICircleTable::ReChild)
      .Method("ReRotation", &UICircleTable::ReRotation)
      .Method("OnPress", &UICircleTable::OnPress)
      .Method("OnDrag", &UICircleTable::OnDrag)
      .Method("OnDragEnd", &UICircleTable::OnDragEnd)
      .Internal()
      .Field("_dragState", &UICircleTable::_dragState)
      .Field("_rotateZ", &UICircleTable::_rotateZ);
  // `draggableTable` follows `Internal()` and is still registered with `Stored`, unlike the circle
  // table's `_dragState` and `_rotateZ`, which use `Field`. The two choices are independent of
  // each other.
  types.Class<UIDragCircleTable, UISelfComponent>("UIDragCircleTable")
      .Stored("circleTable", &UIDragCircleTable::circleTable)
      .Internal()
      .Stored("draggableTable", &UIDragCircleTable::draggableTable);
  // `progress` is set apart behind `Internal()`, while `endProgress` is listed with the other
  // settings. Keep that split when adding a member, as the place in the chain differs from class
  // to class: the recycling list calls `Internal()` before its first member.
  types.Class<UIEllipseTable, UISelfComponent>("UIEllipseTable")
      .Stored("xAxis", &UIEllipseTable::xAxis)
      .Stored("yAxis", &UIEllipseTable::yAxis)
      .Stored("speed", &UIEllipseTable::speed)
      .Stored("isAutoMove", &UIEllipseTable::isAutoMove)
      .Stored("moveIndex", &UIEllipseTable::moveIndex)
      .Stored("endProgress", &UIEllipseTable::endProgress)
      .Stored("endScale", &UIEllipseTable::endScale)
      .Stored("startScale", &UIEllipseTable::startScale)
      .Method("MoveNodeToTarget", &UIEllipseTable::MoveNodeToTarget)
      .Method("Reposition", &UIEllipseTable::Reposition)
      .Method("Reset", &UIEllipseTable::Reset)
      .Method("SetMovingAction", &UIEllipseTable::SetMovingAction)
      .Internal()
      .Stored("progress", &UIEllipseTable::progress);
}

void DescribeCurveLists(reflect::Registry& types) {
  // The builder is kept in a variable because `DescribeCurve` takes it by reference and cannot be
  // part of a call chain. All the calls below add to this one class.
  reflect::ClassBuilder<CurveList> list = types.Class<CurveList, UISelfComponent>("UIScrollViewCurvesSort");
  // One `CurvesData` member becomes two script fields: here `positionCurve` reaches
  // `positionCurve.curve`, and `outputPosCurves` reaches `positionCurve.outPutData`. The three
  // calls therefore give six fields.
  DescribeCurve<&CurveList::positionCurve>(list, "positionCurve", "outputPosCurves");
  DescribeCurve<&CurveList::scaleCurve>(list, "scaleCurve", "outputScaleCurves");
  DescribeCurve<&CurveList::spaceCurve>(list, "spaceCurve", "outputSpaceCurves");
  // `afterMovingToCenter` is registered with `Field`, unlike the settings before it.
  // `_currentIndex` comes last, behind `Internal()`, whereas `targetIndex` is among the settings.
  list.Stored("uiRoot", &CurveList::uiRoot)
      .Stored("middlePoint", &CurveList::middlePoint)
      .Stored("scrollView", &CurveList::scrollView)
      .Stored("curveValueScale", &CurveList::curveValueScale)
      .Stored("canSpace", &CurveList::canSpace)
      .Stored("spaceCurveValueScale", &CurveList::spaceCurveValueScale)
      .Stored("centerPosDiffer", &CurveList::centerPosDiffer)
      .Stored("canScale", &CurveList::canScale)
      .Stored("lastRestrictValue", &CurveList::lastRestrictValue)
      .Stored("targetIndex", &CurveList::targetIndex)
      .Stored("isAutoMoving", &CurveList::isAutoMoving)
      .Stored("movingStrength", &CurveList::movingStrength)
      .Stored("showLine", &CurveList::showLine)
      .Stored("centerColor", &CurveList::centerColor)
      .Stored("curvesColor", &CurveList::curvesColor)
      .Field("afterMovingToCenter", &CurveList::afterMovingToCenter)
      .Method("CollectChild", &CurveList::CollectChild)
      .Method("MoveToTargetIndex", &CurveList::MoveToTargetIndex)
      .Method("MoveToNearIndex", &CurveList::MoveToNearIndex)
      .Internal()
      .Field("_currentIndex", &CurveList::_currentIndex);
  // The base is `Component` here, as in the class declaration, so this list has no `Dispose`. Its
  // `positionCurve` is a plain `Curve` with no text beside it, and a direct member pointer is
  // enough. The recorded children and the middle stay out of the scripts' reach.
  types.Class<UIScrollViewSRCSort, Component>("UIScrollViewSRCSort")
      .Stored("positionCurve", &UIScrollViewSRCSort::positionCurve)
      .Method("SetMidQuorl", &UIScrollViewSRCSort::SetMidQuorl)
      .Method("SetAnimationCurveData", &UIScrollViewSRCSort::SetAnimationCurveData)
      .Method("OpendebugMode", &UIScrollViewSRCSort::OpendebugMode);
}

void DescribeOwnWidgets(reflect::Registry& types) {
  // A new group of widgets has to be called from here as well, or this entry never registers it.
  DescribeRecyclingList(types);
  DescribeTables(types);
  DescribeCurveLists(types);
  DescribeSymbolLabel(types);
  // Both properties are given a single accessor and no separate setter.
  types.Class<AutoFade, Component>("AutoFade")
      .Internal()
      .Property("instance", &AutoFade::instance)
      .Property("isFading", &AutoFade::isFading)
      .Method("FadeInOut", &AutoFade::FadeInOut);
}

}  // namespace kelt
