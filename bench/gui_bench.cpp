/*
 * Checks that a panel draws the sprites of one atlas together and rebuilds only when its content
 * changes. Widgets are placed, Panel::UpdateAll settles them, and then twenty passes of a change
 * and an update are counted or timed. The draw calls are read before the labels are added, so the
 * limit of one is for the sprites alone.
 */
#include "comparison.h"
#include "platform/gui/widgets/label.h"
#include "platform/gui/widgets/sprite.h"
#include "support/ui_stage.h"

namespace kelt::bench {
namespace {

constexpr int kSprites = 1000;
constexpr int kLabels = 200;
constexpr int kPasses = 20;

// Ten cells to a row, with rows going down: index 23 is column 3 of row 2, at {112.5, -75}. The
// row relies on integer division.
Vector2 Cell(int index) { return {static_cast<float>(index % 10) * 37.5f, static_cast<float>(index / 10) * -37.5f}; }

KELT_BENCH(UiPanel) {
  const test::UiStage ui;
  const Ref<Atlas> atlas = test::UiStage::MakeAtlas();
  const Ref<Panel> window = ui.AddWindow(nullptr, {}, {300, 200});
  for (int i = 0; i < kSprites; ++i) {
    const Ref<Sprite> sprite = ui.Add<Sprite>(window, Cell(i));
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName(i % 2 ? "red" : "frame");
    sprite->SetDrawMode(i % 2 ? Sprite::DrawMode::Simple : Sprite::DrawMode::Sliced);
  }
  Panel::UpdateAll();
  compare.Report("draw calls for 1,000 sprites of one atlas", window->drawCallCount(), 1);

  // Holds the last label after the loop, the one whose text is changed in the timing below.
  Ref<Label> label;
  for (int i = 0; i < kLabels; ++i) {
    label = ui.Add<Label>(window, Cell(i));
    label->SetText("Item 物品 " + std::to_string(i));
  }
  // Builds the new labels now, so that the counts below start from a settled panel.
  Panel::UpdateAll();

  const auto passes = [](const std::function<void(int)>& change) {
    for (int pass = 0; pass < kPasses; ++pass) {
      change(pass);
      Panel::UpdateAll();
    }
  };
  // The panel's build count runs on, so only the difference over the passes tells.
  const auto rebuilds = [&](const std::function<void(int)>& change) {
    const int before = window->buildCount();
    passes(change);
    return window->buildCount() - before;
  };
  compare.Report("rebuilds of an unchanged panel", rebuilds([](int) {}), 0);
  compare.Report("rebuilds of a scrolling panel", rebuilds([&](int) { window->MoveContent({0, 3.7f}); }), 0);
  compare.Time(
      "changing one label / rebuilding the panel", 0.1,
      [&] { passes([&](int pass) { label->SetText("Gold " + std::to_string(pass)); }); },
      [&] { passes([&](int) { window->MarkAllChanged(); }); });
}

}  // namespace
}  // namespace kelt::bench
