/*
 * Scrolls lists of up to a thousand entries that are shown by a small window of reused items, and
 * checks that the right entry stands at each visible place. The fixture builds the list from a
 * scene description and fills it from a Lua function, which notes each fill. Tests set the data,
 * move the view by drag, wheel or jump, step some frames, and then compare the notes, the labels
 * and the scroll offset.
 */
#include "platform/gui/input/input.h"
#include "platform/gui/scrolling/scroll_view.h"
#include "platform/gui/widgets/label.h"
#include "support/pixels.h"
#include "support/test_scene.h"
#include "ui/widgets/ui_scroll_view_ex.h"
#include "ui_fixture.h"

namespace kelt::test {
namespace {

// Three columns and three rows are in view, each cell 100 by 50 with gaps of 10. Scripts fill an item with its entry.
class RecyclingListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    const Ref<SceneObject> window = Open(R"({"position": [0, 20, 0], "children": [
      {"name": "List", "components": [
        {"type": "Panel", "depth": 1, "clipping": "Hard", "baseClipRegion": [0, 0, 330, 170]},
        {"type": "ScrollView", "movement": "Vertical"},
        {"type": "UIScrollViewEx", "_gridSize": [2, 3], "_itemSize": [100, 50], "_spaceSize": [10, 10],
         "_scrollViewItem": "Item"}]},
      {"name": "Item", "components": [
        {"type": "Label", "width": 100, "height": 50}, {"type": "ScrollDragArea"}]}]})");
    list = window->GetComponentInChildren<UIScrollViewEx>();
    view = list->GetComponent<ScrollView>();
    // A fill is noted as slot and entry, so "0:12" says that item 0 now shows entry 12.
    Run(R"(list = UIUtil.GetChildByName(window, "UIScrollViewEx", "List")
           fills = {}
           function Fill(item, index, slot)
             item:GetComponent("Label").text = tostring(index)
             table.insert(fills, slot .. ":" .. index)
           end
           function Call(method, types, ...) LuaCallCSharpUtil.Invoke(list, method, types, {...}) end)");
  }

  void SetData(int entries, int window = 12) {
    Run(fmt::format("Call('SetData', {{'object', 'int', 'int', 'object'}}, nil, {}, {}, Fill)", entries, window));
    Step(5);
    // Drops the notes of the first fill, so that a later TakeFills returns just what the test
    // itself caused.
    TakeFills();
  }

  std::string TakeFills() { return Run("local all = table.concat(fills, ' ') fills = {} return all").ToText(); }
  float scrolled() const { return list->transform().localPosition().y; }
  int itemCount() const { return list->transform().Find("ROOT")->childCount(); }

  Ref<Label> LabelOf(int entry) const {
    for (const Ref<Label>& label : list->GetComponentsInChildren<Label>()) {
      if (label->text() == std::to_string(entry)) return label;
    }
    return nullptr;
  }

  /// Every cell whose middle is in view shows the entry that belongs there.
  void ExpectViewOf(int entries) const {
    int seen = 0;
    for (int entry = 0; entry < entries; ++entry) {
      // Columns are 110 apart and rows 60. The view reaches 85 up and down from its middle, so at
      // offset 0 entry 6 (y -145) lies at -60 and counts, while entry 9 (y -205) lies at -120 and
      // is skipped.
      const Vector3 place = {110.0f * static_cast<float>(entry % 3 - 1), -25 - 60.0f * static_cast<float>(entry / 3),
                             0};
      if (std::abs(place.y + 85 + scrolled()) > 85) continue;
      ++seen;
      ASSERT_TRUE(LabelOf(entry)) << entry << " at " << scrolled();
      EXPECT_THAT(LabelOf(entry)->transform().localPosition(), IsAt(place)) << entry;
    }
    EXPECT_GT(seen, 0);
  }

  /// Throws the list by a fast drag, and checks every frame until it rests.
  void Fling(float distance, int entries) {
    ui.Pull({0, 0}, {0, distance}, 3);
    ui.Release({0, distance});
    for (int frame = 0; frame < 60; ++frame) {
      Step();
      ExpectViewOf(entries);
    }
  }

  Ref<UIScrollViewEx> list;
  Ref<ScrollView> view;
};

TEST_F(RecyclingListTest, TwelveItemsShowAThousandEntries) {
  SetData(1000);
  ExpectViewOf(1000);
  Fling(140, 1000);
  const float far = scrolled();
  EXPECT_GT(far, 300);
  Keep(NextPicture());
  list->GotoIndex(20);
  StepSeconds(2);
  // GotoIndex counts rows here, not entries: row 20 times 60 is 1200.
  EXPECT_FLOAT_EQ(scrolled(), 1200);
  Fling(-140, 1000);
  EXPECT_LT(scrolled(), 900);
  EXPECT_EQ(itemCount(), 12);

  Run("Call('UpdateItem', {'int'}, 7)");
  // Shrinking to seven entries must fill them anew and go back to the top, with no label found for
  // the spare items.
  EXPECT_THAT(TakeFills(), testing::EndsWith("0:0 1:1 2:2 3:3 4:4 5:5 6:6"));
  Step();
  EXPECT_NEAR(scrolled(), 0, 0.01);
  ExpectViewOf(7);
  EXPECT_EQ(list->GetComponentsInChildren<Label>().size(), 7);

  list->UpdateItem(40);
  ExpectViewOf(40);
  Fling(140, 40);
}

TEST_F(RecyclingListTest, OnlyTheItemsThatLeaveTheWindowAreFilled) {
  SetData(30);
  view->MoveRelative({0, 121});
  Step();
  // A move of 121 takes two rows of 60 out of view, so the six items of entries 0 to 5 are reused
  // for 12 to 17. The other six keep their entries and are not filled.
  EXPECT_EQ(TakeFills(), "0:12 1:13 2:14 3:15 4:16 5:17");
  EXPECT_EQ(LabelOf(12)->name(), "Item0-12");
  view->MoveRelative({0, -60});
  Step(2);
  // At offset 61 the row of entries 3 to 5 is partly in view again, and its items come back in
  // falling order.
  EXPECT_EQ(TakeFills(), "5:5 4:4 3:3");
}

TEST_F(RecyclingListTest, AJumpPastTheLastWindowShowsTheLastEntries) {
  SetData(1000);
  // At this speed the jump is over within the two frames stepped below.
  list->_fAutoVelocity = 1000;
  list->GotoIndex(5000);
  Step(2);
  EXPECT_EQ(text::Split(TakeFills(), ' ').size(), 12);
  // Entry 999 opens row 333, so its y is -25 - 60 * 333 = -20005.
  EXPECT_THAT(LabelOf(999)->transform().localPosition(), IsAt({-110, -20005, 0}));
  ExpectViewOf(1000);
}

TEST_F(RecyclingListTest, AResetIntoTheMiddleScrollsOnInBothDirections) {
  SetData(100);
  list->ResetNumAndPosition(60, 3);
  Step();
  // Unlike GotoIndex, this call takes an entry: entry 3 begins row 1, at offset 60. The moves
  // below lead to 60, 125, 190, 60 and 0, so the window is passed both ways.
  EXPECT_NEAR(scrolled(), 60, 0.01);
  for (const float move : {0, 65, 65, -130, -60}) {
    view->MoveRelative({0, move});
    Step();
    ExpectViewOf(60);
  }
  list->ResetNumAndPosition(20, 1000);
  Step();
  ExpectViewOf(20);
}

TEST_F(RecyclingListTest, TheWheelGetsPastTheEndsOfTheWindow) {
  SetData(100);
  for (const int notches : {-1, -1, -1, -1, 1, 1}) {
    view->Scroll(0.1f * static_cast<float>(notches));
    Step();
    ExpectViewOf(100);
  }
  // Four notches one way and two back leave two, which come to 120 or two rows.
  EXPECT_NEAR(scrolled(), 120, 0.01);
}

TEST_F(RecyclingListTest, ItemsAreMadeTenToAFrameAndGoWithTheList) {
  std::vector<int> counts;
  std::vector<Ref<Transform>> items;
  list->SetData(nullptr, 100, 25, nullptr, [&](std::vector<Ref<Transform>> all) { items = std::move(all); });
  for (int frame = 0; frame < 4; ++frame) {
    counts.push_back(itemCount());
    Step();
  }
  // One item exists as soon as SetData returns, and each frame adds up to ten until all 25 are
  // there.
  EXPECT_THAT(counts, ElementsAre(1, 11, 21, 25));
  ASSERT_EQ(items.size(), 25);
  DestroyImmediate(list);
  Step();
  EXPECT_FALSE(items.back());
}

TEST_F(RecyclingListTest, AShortListSpringsBackToItsStart) {
  // With the view's own restriction off, the return to 0 has to come from the list.
  view->restrictWithinPanel = false;
  SetData(5);
  EXPECT_EQ(itemCount(), 5);
  ui.Drag({0, 60}, {0, 0});
  EXPECT_LT(scrolled(), -30);
  StepSeconds(2);
  EXPECT_NEAR(scrolled(), 0, 0.01);
}

TEST_F(RecyclingListTest, AHorizontalListFillsItsColumnsUpward) {
  view->movement = ScrollView::Movement::Horizontal;
  list->ChangeSize({0, 0, 300, 120}, {});
  SetData(100, 8);
  EXPECT_THAT(list->transform().Find("ROOT")->localPosition(), IsAt({-150, 0, 0}));
  // Two cells fit the height of 120, so entry 2 begins the second column at x 50 + 110, and the
  // lower cell of a column comes first.
  EXPECT_THAT(LabelOf(2)->transform().localPosition(), IsAt({160, -30, 0}));
  list->GotoIndex(10);
  StepSeconds(2);
  EXPECT_THAT(list->transform().localPosition(), IsAt({-1100, 0, 0}));
  EXPECT_THAT(LabelOf(27)->transform().localPosition(), IsAt({1480, 30, 0}));
}

TEST_F(RecyclingListTest, SurvivesBadSettingsAndCallbacksThatClearIt) {
  list->_gridSize = {};
  SetData(30);
  list->GotoIndex(3);
  list->_gridSize = {3, 3};
  const Ref<SceneObject> item = std::exchange(list->_scrollViewItem, nullptr);
  SetData(30);
  EXPECT_EQ(itemCount(), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("_gridSize"), HasSubstr("template")));

  list->SetData(item, INT_MAX, 1200, nullptr);
  // At ten items a frame, 1200 items need about 120 frames.
  Step(125);
  EXPECT_EQ(itemCount(), 1200);
  // The fill callback empties the list in the middle of being filled. The move and the reset after
  // it must cope with a list that has no items.
  list->SetData(item, 5000, 12, [&](auto&&...) { list->ClearItems(); });
  Step(2);
  view->MoveRelative({0, 500});
  list->ResetPostion(6);
  Step(2);
  EXPECT_EQ(itemCount(), 0);
}

TEST_F(RecyclingListTest, ATouchLockStopsIt) {
  SetData(100);
  Scene::SetDisableTouch(true);
  ui.Drag({0, 0}, {0, 100});
  EXPECT_NEAR(scrolled(), 0, 0.01);
}

}  // namespace
}  // namespace kelt::test
