/*
 * Tests how widgets are sized, anchored and drawn, and how panels sort, clip and batch them. Most
 * tests change a property and read the next frame's pixels through Find or ColorOn, which show
 * black where nothing is drawn. The panel tests also use counters for draw calls, rebuilds and
 * kept pictures. Some of these only ever grow, so they are compared with a value taken earlier.
 * The stage is 400 by 300 with its origin in the centre, which most expected rectangles follow
 * from.
 */
#include "gui_fixture.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/widgets/ui_root.h"
#include "platform/physics/box_collider.h"
#include "support/log_capture.h"

namespace kelt::test {
namespace {

using Widgets = GuiTest;
using Panels = GuiTest;

// The inside of the "frame" sprite, whose border is white and 4 pixels wide.
constexpr Color kFrameMiddle = {0, 0, 0.4f};

TEST_F(Widgets, RootFitsTheDesignIntoTheScreen) {
  ui.root->designWidth = 1334;
  ui.root->designHeight = 750;
  Screen::SetResolution(2400, 1080);
  // Wider than the design, so the design's height is kept.
  EXPECT_EQ(ui.root->activeHeight(), 750);
  Screen::SetResolution(800, 600);
  // Narrower than the design, so its width has to fit and the height grows: 1334 * 600 / 800 =
  // 1000.5, cut to 1000.
  EXPECT_EQ(ui.root->activeHeight(), 1000);
  ui.root->scaling = UiRoot::Scaling::FixedHeight;
  ui.AddBox(nullptr, {}, {250, 125}, Color::Red());
  // Height alone now sets the scale: 600 / 750 = 0.8, so 250 by 125 becomes 200 by 100.
  EXPECT_EQ(Find(Color::Red()), (Rect{-100, -50, 200, 100}));
}

TEST_F(Widgets, SpriteFollowsItsSizePivotAndName) {
  const Ref<Sprite> sprite = AddSprite("green", nullptr, {10, 20});
  sprite->SetSize(60, 40);
  EXPECT_EQ(Find(Color::Green()), (Rect{-20, 0, 60, 40}));
  sprite->SetPivot(Pivot::TopLeft);
  sprite->SetSpriteName("blue");
  // The upper left corner now lies at (10, 20), so the sprite reaches down to -20. The new name
  // keeps the size that was set.
  EXPECT_EQ(Find(Color::Blue()), (Rect{10, -20, 60, 40}));
  sprite->transform().SetLocalScale({2, 1, 1});
  EXPECT_EQ(Find(Color::Blue()), (Rect{10, -20, 120, 40}));
  const LogCapture log;
  atlas->SetName("Icons");
  sprite->SetSpriteName("missing");
  EXPECT_EQ(Find(Color::Blue()), Rect{});
  EXPECT_EQ(sprite->drawCall(), nullptr);
  // A misspelt name is told, with the atlas that lacks it, and only once.
  sprite->SetSize(30, 20);
  EXPECT_EQ(Find(Color::Blue()), Rect{});
  EXPECT_THAT(log.texts(LogKind::Warning),
              testing::ElementsAre(testing::HasSubstr("the atlas \"Icons\" has no sprite \"missing\"")));
}

TEST_F(Widgets, SlicedSpriteKeepsItsBorder) {
  const Ref<Sprite> sprite = AddSprite("frame");
  sprite->SetDrawMode(Sprite::DrawMode::Sliced);
  sprite->SetSize(200, 100);
  EXPECT_EQ(Find(Color::White()), (Rect{-100, -50, 200, 100}));
  // The border keeps its 4 pixels on each side: 200 - 8 = 192 and 100 - 8 = 92.
  EXPECT_EQ(Find(kFrameMiddle), (Rect{-96, -46, 192, 92}));
  // Less than the two borders need together, yet the sprite must not spill over its width.
  sprite->SetWidth(6);
  EXPECT_EQ(Find(Color::White()), (Rect{-3, -50, 6, 100}));
}

TEST_F(Widgets, TextureShowsItsUvRectangleUntilItIsDestroyed) {
  const Ref<TextureWidget> picture = ui.Add<TextureWidget>();
  picture->SetMainTexture(atlas->texture());
  // Picks a 6 by 6 piece of a 64 by 32 texture, lying inside the green sprite, and stretches it
  // over the whole widget.
  picture->SetUvRect({9 / 64.0f, 25 / 32.0f, 6 / 64.0f, 6 / 32.0f});
  EXPECT_EQ(Find(Color::Green()), (Rect{-50, -50, 100, 100}));
  DestroyImmediate(atlas->texture());
  EXPECT_THAT(ColorOn({}), IsColor(Color::Black()));
}

TEST_F(Widgets, OwnMaterialStaysLive) {
  const Ref<Material> material = New<Material>(Shader::kTransparent);
  ui.Add<TextureWidget>()->SetMaterial(material);
  EXPECT_THAT(ColorOn({}), IsColor(Color::White()));
  // The widget isn't told of the change; the material is used as it is and not as a copy.
  material->SetMainColor(Color::Red());
  EXPECT_THAT(ColorOn({}), IsColor(Color::Red()));
}

TEST_F(Widgets, AlphaFadesEverythingBelow) {
  const Ref<Widget> outer = ui.Add<Widget>();
  const Ref<Panel> panel = ui.Add<Panel>(outer);
  const Ref<Widget> inner = ui.Add<Widget>(panel);
  ui.AddBox(inner, {}, {50, 50});
  EXPECT_THAT(ColorOn({}), IsColor(Color::White()));
  float expected = 1;
  // The factors multiply along the chain of parents, through the panel as well: 0.5, 0.25, 0.125.
  for (const Ref<UiRect>& rect : std::vector<Ref<UiRect>>{inner, panel, outer}) {
    rect->SetAlpha(0.5f);
    expected /= 2;
    EXPECT_THAT(ColorOn({}), IsColor({expected, expected, expected}));
  }
}

TEST_F(Widgets, AnchorsFollowTheScreenAndEachOther) {
  // The follower is older than its target, and must still be right in the same frame.
  const Ref<Widget> badge = ui.AddBox(nullptr, {}, {20, 10});
  const Ref<Widget> bar = ui.Add<Widget>();
  bar->leftAnchor = {0, 10};
  bar->rightAnchor = {1, -30};
  bar->topAnchor = {1, 0};
  badge->leftAnchor = {1, 5, &bar->transform()};
  Step();
  // The bar runs from -200 + 10 to 200 - 30, so it is 360 wide with its centre at -10. Without a
  // bottom anchor it keeps its height of 100 and hangs from the top edge at 150.
  EXPECT_EQ(bar->width(), 360);
  EXPECT_THAT(bar->transform().localPosition(), IsAt(-10, 100));
  // Set 5 to the right of the bar's edge at 170, the 20 wide badge has its centre at 185.
  EXPECT_THAT(badge->transform().localPosition(), IsAt(185, 0));

  Screen::SetResolution(600, 300);
  Step();
  EXPECT_EQ(bar->width(), 560);
  EXPECT_THAT(badge->transform().localPosition(), IsAt(285, 0));

  // Now each depends on the other. The frame has to end all the same, without an error in the log.
  bar->leftAnchor = {0, 0, &badge->transform()};
  Step();
}

TEST_F(Widgets, AnchorsUpdateAsOftenAsAsked) {
  const Ref<Widget> parent = ui.Add<Widget>();
  std::vector<Ref<Widget>> children;
  for (const AnchorUpdate mode : {AnchorUpdate::EveryFrame, AnchorUpdate::OnEnable, AnchorUpdate::OnStart}) {
    const Ref<Widget> child = children.emplace_back(ui.AddBox(parent, {}, {1, 1}));
    child->leftAnchor = {0};
    child->rightAnchor = {1};
    child->anchorUpdate = mode;
  }
  const auto widths = [&] {
    Step();
    return std::vector{children[0]->width(), children[1]->width(), children[2]->width()};
  };
  EXPECT_THAT(widths(), ElementsAre(100, 100, 100));
  parent->SetWidth(200);
  // Just the child that updates every frame follows the new width.
  EXPECT_THAT(widths(), ElementsAre(200, 100, 100));
  parent->owner().SetActive(false);
  // Switching the parent off and on enables the children again, which renews the second but not
  // the third: it has started already.
  parent->owner().SetActive(true);
  EXPECT_THAT(widths(), ElementsAre(200, 200, 100));
  // An explicit call works in any mode, and the collider takes on the new width too.
  children[2]->UpdateAnchors();
  EXPECT_THAT(widths(), ElementsAre(200, 200, 200));
  EXPECT_EQ(children[2]->GetComponent<BoxCollider>()->size().x, 200);
}

TEST_F(Panels, DepthDecidesWhatIsOnTop) {
  const Ref<Sprite> red = AddSprite("red");
  const Ref<Widget> white = ui.AddBox(nullptr, {}, {50, 50});
  // At equal depth the widget added later is on top.
  EXPECT_THAT(ColorOn({}), IsColor(Color::White()));
  red->SetDepth(1);
  EXPECT_THAT(ColorOn({}), IsColor(Color::Red()));

  const Ref<Panel> above = ui.Add<Panel>();
  // Between panels the panel's depth decides first, so the white box covers red in spite of red's
  // higher widget depth.
  above->depth = 1;
  white->transform().SetParent(&above->transform(), false);
  EXPECT_THAT(ColorOn({}), IsColor(Color::White()));
  above->depth = -1;
  EXPECT_THAT(ColorOn({}), IsColor(Color::Red()));

  red->owner().SetActive(false);
  EXPECT_THAT(ColorOn({}), IsColor(Color::White()));
  // A disabled panel still holds its widgets and hides them. Once it is destroyed, they pass to
  // the panel above it in the hierarchy.
  above->SetEnabled(false);
  EXPECT_THAT(ColorOn({}), IsColor(Color::Black()));
  DestroyImmediate(above);
  EXPECT_THAT(ColorOn({}), IsColor(Color::White()));
  DestroyImmediate(&white->owner());
  EXPECT_THAT(ColorOn({}), IsColor(Color::Black()));
}

TEST_F(Panels, RunsShareADrawCallAndOnlyWhatChangedIsRebuilt) {
  const Ref<Panel> window = ui.AddWindow(nullptr, {}, {100, 100});
  for (int i = 0; i < 50; ++i) AddSprite(i % 2 ? "red" : "blue", window, {0.37f * i, 0});
  const Ref<Label> label = AddLabel("one", {80, 30}, window);
  AddLabel("two", {80, 30}, window)->SetFontSize(12);
  Step();
  const int64_t drawn = Graphics::stats().drawCalls;
  Step();
  // The sprites share one texture and the labels another, so 52 widgets take two calls. Different
  // font sizes don't split the labels.
  EXPECT_EQ(Graphics::stats().drawCalls - drawn, 2);

  const int built = window->buildCount();
  window->MoveContent({3.3f, 7.7f});
  window->SetAlpha(0.5f);
  Step(2);
  // Moving the content or fading the window leaves the built vertices in use.
  EXPECT_EQ(window->buildCount(), built);
  label->SetText("three");
  Step();
  EXPECT_EQ(window->buildCount(), built + 1);
  label->SetDepth(-1);
  Step();
  // The label drops below the sprites, which lie between the two labels from then on. That makes
  // three runs.
  EXPECT_EQ(window->drawCallCount(), 3);
  // Two more builds: the label's new run and the one it left. The sprites' run is not touched.
  EXPECT_EQ(window->buildCount(), built + 3);
}

TEST_F(Panels, ARebuildThatGivesTheSameVerticesKeepsThePictureAndAChangeAtTheEndShows) {
  const Ref<Panel> window = ui.AddWindow(nullptr, {}, {200, 100});
  AddSprite("red", window, {-40, 0})->SetSize(20, 20);
  const Ref<Sprite> last = AddSprite("blue", window, {40, 0});
  last->SetSize(20, 20);
  Picture();
  Picture();
  const int64_t kept = Graphics::stats().picturesKept;
  window->MarkAllChanged();
  Picture();
  // The rebuild gave the same vertices, so the previous picture could be kept.
  EXPECT_EQ(Graphics::stats().picturesKept, kept + 1);
  last->SetSpriteName("green");
  EXPECT_EQ(Find(Color::Green()), (Rect{30, -10, 20, 20}));
  EXPECT_EQ(Find(Color::Red()), (Rect{-50, -10, 20, 20}));
  EXPECT_EQ(Find(Color::Blue()), Rect{});
  // All are still in one call, so the change had to be noticed at the very end of its vertices.
  EXPECT_EQ(window->drawCallCount(), 1);
}

TEST_F(Panels, ClipsMoveNestAndSoften) {
  const Ref<Panel> outer = ui.AddWindow(nullptr, {20, 0}, {100, 60});
  const Ref<Panel> inner = ui.Add<Panel>(outer, {40, 0});
  ui.AddBox(inner, {}, {1000, 1000});
  // The box is far larger than the window, so the white area is the clip region: -30 to 70 by -30
  // to 30.
  EXPECT_EQ(Find(Color::White()), (Rect{-30, -30, 100, 60}));

  int notices = 0;
  outer->onClipMove = [&](Ref<Panel>) { ++notices; };
  outer->SetClipOffset({0, 10});
  // Setting the same offset again must not raise a second notice.
  outer->SetClipOffset({0, 10});
  EXPECT_EQ(notices, 1);
  inner->clipping = Panel::Clipping::Hard;
  inner->SetBaseClipRegion({0, 0, 60, 200});
  // The outer region now spans y from -20 to 40 and the inner one x from 30 to 90. What both allow
  // is 30 to 70 by -20 to 40.
  EXPECT_EQ(Find(Color::White()), (Rect{30, -20, 40, 60}));

  outer->clipping = Panel::Clipping::Soft;
  outer->clipSoftness = {0, 20};
  // The lower edge lies at -20 and fades over 20 pixels, so 10 pixels inside it half the colour is
  // left.
  EXPECT_THAT(ColorOn({50, -10}), IsColor(Color::Gray(), 0.05f));
  EXPECT_THAT(ColorOn({50, 10}), IsColor(Color::White()));
}

class QueueWatcher : public RenderQueueFollower {
 public:
  Ref<Widget> target;
  std::vector<int> seen;

  // The target must have a draw call by then, as its queue is read without a check.
  void UpdateRenderQueue() override { seen.push_back(target->drawCall()->renderQueue()); }
};

TEST_F(Panels, RenderQueuesCountUpWithAGapAfterEachPanel) {
  const auto alternate = [&](const Ref<Panel>& panel, int calls) {
    Ref<Widget> last;
    // Sprites and boxes can't share a draw call, so alternating them makes one call per widget.
    for (int i = 0; i < calls; ++i) last = i % 2 ? Ref<Widget>(AddSprite("red", panel)) : ui.AddBox(panel, {}, {9, 9});
    return last;
  };
  const auto queues = [](const Ref<Panel>& panel) {
    std::vector<int> numbers;
    for (const auto& call : panel->drawCalls()) numbers.push_back(call->renderQueue());
    return numbers;
  };
  const Ref<Panel> second = ui.Add<Panel>();
  alternate(ui.panel, 3);
  const Ref<QueueWatcher> watcher = ui.Add<QueueWatcher>();
  watcher->target = alternate(second, 2);
  second->AddUIEffectDepth(watcher);
  // Added twice on purpose: `seen` must still get one entry per frame.
  second->AddUIEffectDepth(watcher);
  Step();
  EXPECT_THAT(queues(ui.panel), ElementsAre(3000, 3001, 3002));
  // The second panel starts five after the next free number: 3003 + 5 = 3008.
  EXPECT_THAT(queues(second), ElementsAre(3008, 3009));

  ui.panel->queueMode = Panel::QueueMode::StartAt;
  ui.panel->startingRenderQueue = 3100;
  Step();
  EXPECT_THAT(queues(ui.panel), ElementsAre(3100, 3101, 3102));
  ui.panel->queueMode = Panel::QueueMode::Explicit;
  Step();
  // Explicit gives all calls one number, so the next free one is 3101 and the second panel takes
  // 3106 and 3107.
  EXPECT_THAT(queues(ui.panel), ElementsAre(3100, 3100, 3100));
  second->RemoveUIEffectDepth(watcher);
  Step();
  // One entry for each of the three frames before the removal, and none for the frame after it.
  EXPECT_THAT(watcher->seen, ElementsAre(3009, 3109, 3107));
}

}  // namespace
}  // namespace kelt::test
