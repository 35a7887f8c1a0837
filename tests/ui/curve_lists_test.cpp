/*
 * Tests two lists that move their items along curves as they scroll. The larger fixture builds a
 * scroll view from JSON, fills it with five copies of a template and records in the script global
 * centred which item arrives in the middle; its tests then drag, set curves, exchange them as text
 * or collect the items again. Positions are read relative to the UI root, so the middle is the
 * zero vector.
 */
#include "platform/gui/scrolling/scroll_view.h"
#include "support/pixels.h"
#include "support/test_scene.h"
#include "ui/ui_util.h"
#include "ui/widgets/ui_scroll_view_curves_sort.h"
#include "ui/widgets/ui_scroll_view_src_sort.h"
#include "ui_fixture.h"

namespace kelt::test {
namespace {

// Five items, 100 apart, of which the first is in the middle.
class CurveListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    list = Open(R"({"children": [
      {"name": "Middle"},
      {"name": "View", "components": [
        {"type": "Panel", "depth": 1, "clipping": "Hard", "baseClipRegion": [0, 0, 380, 280]}, {"type": "ScrollView"}],
       "children": [{"name": "Grid", "components": [
         {"type": "LuaAsynPhalanx", "template": "View/Grid/Item", "spacing": [100, 100]},
         {"type": "UIScrollViewCurvesSort", "middlePoint": "Middle", "scrollView": "View", "isAutoMoving": true,
          "centerPosDiffer": 200}], "children": [
         {"name": "Item", "components": [{"type": "Widget", "width": 90, "height": 90}, {"type": "ScrollDragArea"}]}]}]}]})")
               ->GetComponentInChildren<UIScrollViewCurvesSort>();
    for (int i = 0; i < 5; ++i) items.push_back(AddItem());
    SetGlobal("list", list);
    // Each finished drag adds a comma and each arrival a number, so the text shows the order of
    // both. The handlers are in place before the items are collected.
    Run(R"(centred = ""
           list.afterMovingToCenter = function(item) centred = centred .. item end
           list.scrollView.onDragFinished = function() centred = centred .. "," end
           list:CollectChild())");
    Step();
  }

  // Child 0 of the grid is the template, which the phalanx hides, so the copy has to be made
  // active.
  Ref<SceneObject> AddItem() const {
    const Ref<SceneObject> item = Instantiate(&list->transform().GetChild(0)->owner(), &list->transform());
    item->SetActive(true);
    return item;
  }

  // Numbers count from 1, as the scripts do, while the vector counts from 0.
  Vector3 PlaceOf(int number) const { return UIUtil::ChangePosInUIRoot(items[number - 1], {}); }

  Ref<UIScrollViewCurvesSort> list;
  std::vector<Ref<SceneObject>> items;
};

TEST_F(CurveListTest, ADragEndsWithTheNextItemInTheMiddle) {
  // Each drag starts from where the last one ended. After -120 from item 1, item 2 lies at -20 and
  // item 3 at 80, and the list goes on to 3, the next one in the direction of the drag, although 2
  // is nearer. The last -30 finds nothing after item 5 and returns to it.
  const std::tuple<float, int> drags[] = {{-120, 3}, {-30, 4}, {40, 3}, {-190, 5}, {-30, 5}};
  for (const auto& [distance, number] : drags) {
    ui.Drag({0, 0}, {distance, 0});
    StepSeconds(1.5);
    EXPECT_THAT(PlaceOf(number), IsAt({}, 0.01f)) << distance;
  }
  // With touch disabled the drag moves nothing and does not even add a comma to the record.
  Scene::SetDisableTouch(true);
  ui.Drag({0, 0}, {120, 0});
  EXPECT_THAT(PlaceOf(5), IsAt({}, 0.01f));
  EXPECT_EQ(Show("centred"), ",3,4,3,5,5");
}

TEST_F(CurveListTest, CurvesShiftSpreadAndScaleTheItems) {
  EXPECT_THAT(PlaceOf(2), IsAt({100, 0, 0}));
  // Time is the distance from the middle divided by centerPosDiffer, so item 2 at 100 has time
  // 0.5. Position and space values count in hundreds of units, and the scale value is added to 1:
  // at time 0.65 the curve gives -0.15 and the item gets 0.85.
  Run(R"(list.positionCurve = Curve.Linear(-1, -1, 1, 1)
         list.scaleCurve = Curve.Linear(0, 0.5, 1, -0.5)
         list.spaceCurve = Curve.Linear(-1, -0.3, 1, 0.5)
         list.canScale, list.canSpace = true, true)");
  Step(3);
  // Spread by 30 at time 0.5, which takes it to time 0.65.
  EXPECT_THAT(PlaceOf(2), IsAt({130, 65, 0}, 0.01f));
  EXPECT_THAT(items[1]->transform().localScale(), IsAt(Vector3::One() * 0.85f));

  // There is no sixth item, so the call starts no move, reports no arrival and leaves the index as
  // it is.
  Run("list.targetIndex = 6 list:MoveToTargetIndex()");
  EXPECT_EQ(list->targetIndex, 6);
  // This space curve is 0 at time 0, where the former one had 0.1, so the item in the middle is
  // not pushed aside. On arrival targetIndex goes back to -1.
  Run("list.spaceCurve = Curve.Linear(-1, -0.4, 1, 0.4) list.targetIndex = 4 list:MoveToTargetIndex()");
  StepSeconds(1.5);
  EXPECT_THAT(PlaceOf(4), IsAt({}, 0.02f));
  EXPECT_EQ(Show("centred, list.targetIndex"), "4 -1");
}

TEST_F(CurveListTest, ScriptsExchangeCurvesAsText) {
  EXPECT_EQ(Show("#require('cjson').decode(list.outputScaleCurves)"), "3");
  // A single key makes the curve constant: 0.25 lifts the items by 25 at any distance.
  Run(R"(list.outputPosCurves = '[{"X": 0, "Y": 0.25, "InTangent": 0, "OutTangent": 0}]')");
  Step(2);
  EXPECT_THAT(PlaceOf(3), IsAt({200, 25, 0}, 0.01f));
  const std::string good = Show("list.outputPosCurves");
  // Text that does not parse is logged once and the curve in use stays, so reading it back gives
  // the former text.
  Run("list.outputPosCurves = '[{'");
  Step(2);
  EXPECT_EQ(log.Count("数据格式错误！"), 1);
  EXPECT_EQ(Show("list.outputPosCurves"), good);
}

TEST_F(CurveListTest, CollectsAgainOnlyWhenTheItemsAreOthers) {
  Run("list.positionCurve = Curve.Linear(-1, 0.2, 1, 0.2)");
  items[4]->transform().SetLocalPosition({777, 0, 0});
  list->CollectChild();
  // The items are the same, so collecting does nothing: item 5 keeps its odd place, and no frame
  // has run to apply the new curve.
  EXPECT_THAT(PlaceOf(5), IsAt({777, 0, 0}, 0.01f));

  DestroyImmediate(items[0]);
  Step();
  items[0] = AddItem();
  // There are five items again, but one is another object, so the list is laid out afresh. The new
  // item is the last child and goes to 400, while item 2 moves up to 0. The curve's 20 is applied
  // without a further step.
  list->CollectChild();
  EXPECT_THAT(PlaceOf(1), IsAt({400, 20, 0}, 0.01f));
  EXPECT_THAT(PlaceOf(2), IsAt({0, 20, 0}, 0.01f));
}

TEST_F(CurveListTest, TheEditorDrawsTheMiddleLineAndThePath) {
  BehaveAs(Platform::Editor);
  ui.camera->SetEnabled(false);
  mainCamera->orthographic = true;
  // Half a height of 1 spreads two world units over 300 pixels, so 150 pixels make a unit, as on
  // the UI stage, and lengths can be checked in UI units.
  mainCamera->orthographicSize = 1;
  mainCamera->transform().SetPosition({0, 0, -5});
  Run("list.showLine = true list.positionCurve = Curve.Linear(-1, -0.5, 1, 0.5)");
  const Image picture = Keep(NextPicture());
  EXPECT_NEAR(FindPixels(picture, Color::Blue()).value().x, 200, 1);
  // From 50 below to 50 above the items' upper edge.
  EXPECT_NEAR(FindPixels(picture, Color::Green()).value().y, 150 + 45 - 50, 2);
  EXPECT_NEAR(FindPixels(picture, Color::Green()).value().height, 100, 2);
}

TEST_F(UiTest, TheSimpleCurveListLiftsWhatIsNearTheMiddle) {
  const Ref<UIScrollViewSRCSort> list = SceneObject::Create()->AddComponent<UIScrollViewSRCSort>();
  const auto near = ui.AddObject(list, {2, 1}), gone = ui.AddObject(list, {}), far = ui.AddObject(list, {8, 1});
  list->SetMidQuorl(ui.AddObject(SceneObject::Create()->GetComponent<Transform>(), {2, 0}));
  list->SetAnimationCurveData(far);
  list->OpendebugMode(true);
  // The destroyed object was a child of the list, and the step below has to pass over it.
  DestroyImmediate(gone);
  Step();
  // Both objects are shifted by -0.47 from their own height; the lift of 0.5511 goes to the one
  // that shares the middle's x, and none to the one 6 units away.
  EXPECT_THAT(near->transform().position(), IsAt({2, 1 - 0.47f + 0.5511f, 0}));
  EXPECT_THAT(far->transform().position(), IsAt({8, 1 - 0.47f, 0}));
  EXPECT_TRUE(log.Contains("GetPositionY lerpIndex: 0, y: 0"));
}

}  // namespace
}  // namespace kelt::test
