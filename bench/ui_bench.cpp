/*
 * Times scrolling in a very long recycling list against a short one, to show whether the cost of a
 * frame depends on the number of entries. Both lists stand on the same stage throughout, so each
 * side steps the same scene and differs only in the list it moves.
 */
#include "comparison.h"
#include "platform/gui/events/event_camera.h"
#include "platform/gui/scrolling/scroll_view.h"
#include "platform/gui/widgets/label.h"
#include "platform/gui/widgets/panel.h"
#include "support/ui_stage.h"
#include "support/world_test.h"
#include "ui/widgets/ui_scroll_view_ex.h"

namespace kelt::bench {
namespace {

constexpr int kFrames = 400;
constexpr int kFramesEachWay = 50;
constexpr float kUnitsPerFrame = 30;

// Three columns, scrolled to the last 100 entries.
Ref<ScrollView> AddList(const test::UiStage& ui, int entries) {
  const Ref<ScrollView> view = ui.AddWindow(nullptr, {}, {330, 170})->owner().AddComponent<ScrollView>();
  view->movement = ScrollView::Movement::Vertical;
  const Ref<UIScrollViewEx> list = view->owner().AddComponent<UIScrollViewEx>();
  list->_gridSize = {3, 3};
  list->_itemSize = {100, 60};
  list->_scrollViewItem = &ui.Add<Label>()->owner();
  list->SetData(nullptr, entries, 12, [](const Ref<SceneObject>& item, int index, int) {
    // A single digit for every index, so that the long list does not pay for longer texts.
    item->GetComponent<Label>()->SetText(std::to_string(index % 10));
  });
  test::WorldTest::Step(5);
  // The short list starts at entry 0 and the long one at 99,900, so each has 100 entries ahead.
  list->ResetNumAndPosition(entries, entries - 100);
  return view;
}

void ScrollToAndFro(ScrollView& view) {
  for (int frame = 0; frame < kFrames; ++frame) {
    // Frames 0 to 49 move by 30 and frames 50 to 99 by -30. The eight legs of 1,500 units cancel
    // out, so the next run starts from the same place.
    view.MoveRelative({0, frame / kFramesEachWay % 2 ? -kUnitsPerFrame : kUnitsPerFrame});
    test::WorldTest::Step();
  }
}

KELT_BENCH(RecyclingList) {
  const test::UiStage ui;
  // Drawing would hide what the list costs.
  DestroyImmediate(&ui.events->owner());
  const Ref<ScrollView> small = AddList(ui, 100), large = AddList(ui, 100'000);
  compare.Time(
      "scrolling 100,000 entries / 100 entries", 1.2, [&] { ScrollToAndFro(*large); }, [&] { ScrollToAndFro(*small); });
}

}  // namespace
}  // namespace kelt::bench
