/*
 * Drives the GUI controls with simulated pointer, keyboard and wheel input and compares their
 * values, label texts and drawn pixels with the expected result. A test adds controls to the
 * fixture's stage, queues input, runs frames and then reads the outcome. Clicks, releases and
 * injected keys take effect in the next frame, which Step, ColorOn or Find runs, while the outcome
 * of `ui.Drag` and `ui.Pull` is read at once. Positions are stage coordinates with the origin in
 * the centre.
 */
#include "gui_fixture.h"
#include "platform/gui/controls/button.h"
#include "platform/gui/controls/drag_drop_item.h"
#include "platform/gui/controls/slider.h"
#include "platform/gui/controls/sprite_animation.h"
#include "platform/gui/controls/text_input.h"
#include "platform/gui/controls/text_list.h"
#include "platform/gui/controls/toggle.h"
#include "platform/gui/layouts/grid_layout.h"
#include "platform/gui/layouts/table_layout.h"
#include "platform/gui/tweens/play_tween.h"
#include "platform/gui/tweens/ui_tween.h"

namespace kelt::test {
namespace {

class Controls : public GuiTest {
 protected:
  template <class T>
  Ref<T> AddControl(Vector2 position = {}, Vector2 size = {60, 60}) {
    // The control sits on the same object as the box, so the box's area is what the pointer hits.
    // One frame runs with both in place before the test goes on.
    const Ref<Widget> box = ui.AddBox(nullptr, position, size);
    const Ref<T> control = box->owner().AddComponent<T>();
    Step();
    return control;
  }

  void Click(Vector2 position) {
    ui.Click(position);
    Step();
  }
};

TEST_F(Controls, ButtonShowsItsStateAndReportsClicks) {
  const Ref<Button> button = AddSprite("red")->owner().AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Step();
  ui.Press({});
  EXPECT_THAT(ColorOn({}), IsColor(Color::Red() * button->pressedTint));
  ui.Release({});
  // The pointer leaves in the same frame as the release. The click still counts, and no pointer
  // rests on the button when its plain colour is read.
  ui.MoveTo({100, 100});
  EXPECT_THAT(ColorOn({}), IsColor(Color::Red()));
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Click({});
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(ColorOn({}), IsColor({0.5f, 0, 0}));
}

TEST_F(Controls, TogglesOfAGroupExcludeEachOther) {
  const Ref<Toggle> left = AddControl<Toggle>({-50, 0}), right = AddControl<Toggle>({50, 0});
  left->group = right->group = 1;
  left->checkmark = ui.AddObject(left, {});
  Click({-50, 0});
  // The second click must not switch the toggle off: while `allowNone` is unset, a group keeps its
  // chosen member.
  Click({-50, 0});
  EXPECT_TRUE(left->value() && left->checkmark->activeSelf());
  Click({50, 0});
  EXPECT_TRUE(right->value());
  EXPECT_FALSE(left->value() || left->checkmark->activeSelf());
  // With `allowNone` set, a click on the chosen toggle clears it and leaves the group empty.
  right->allowNone = true;
  Click({50, 0});
  EXPECT_FALSE(right->value());
}

TEST_F(Controls, SliderFollowsThePointer) {
  const Ref<Slider> slider = AddControl<Slider>({}, {200, 20});
  slider->foreground = ui.AddBox(slider, {}, {200, 20}, Color::Green());
  // The foreground covers the whole slider, so its own collider is removed to leave the pointer to
  // the slider's box.
  DestroyImmediate(slider->foreground->owner().GetComponent("BoxCollider"));
  slider->foreground->SetFitCollider(false);
  slider->thumb = &ui.AddObject(slider, {})->transform();
  // The drag ends above the 20 pixel high slider and still counts, by its x alone: (-50 + 100) /
  // 200 = 0.25, a quarter of the 200 pixels.
  ui.Drag({-90, 0}, {-50, 40});
  EXPECT_NEAR(slider->value(), 0.25, 0.001);
  EXPECT_EQ(Find(Color::Green()), (Rect{-100, -10, 50, 20}));
  EXPECT_THAT(slider->thumb->localPosition(), IsAt(-50, 0));

  slider->direction = Slider::Direction::RightToLeft;
  // Five steps allow 0, 0.25, 0.5, 0.75 and 1. Measured from the right, x = -45 gives 145 / 200 =
  // 0.725, which snaps to 0.75, or 150 pixels.
  slider->steps = 5;
  Click({-45, 0});
  EXPECT_EQ(Find(Color::Green()), (Rect{-50, -10, 150, 20}));
}

TEST_F(Controls, TypedTextReachesTheSelectedInput) {
  const Ref<Label> label = AddLabel("", {100, 30});
  const Ref<TextInput> input = label->owner().AddComponent<TextInput>();
  input->placeholder = "Name";
  int submits = 0;
  UiListener::Get(&input->owner())->onSubmit.Add([&](Ref<SceneObject>) { ++submits; });
  // Nothing is selected yet, so this text is dropped and the placeholder stays.
  Input::InjectText("lost");
  Step();
  EXPECT_EQ(label->text(), "Name");

  ui.Click({});
  Input::InjectText("a你好");
  // The caret moves back over the last character, then the one before it is deleted. That leaves
  // the caret right behind the "a", where the next text goes in.
  for (const KeyCode key : {KeyCode::LeftArrow, KeyCode::Backspace}) Input::InjectKeyTap(key);
  Input::InjectText("[-]");
  Step();
  EXPECT_EQ(input->value(), "a[-]好");
  // Five characters are laid out, so the typed "[-]" is shown as it stands and not taken for a
  // colour code.
  EXPECT_EQ(label->layout().characters.size(), 5u);

  Input::InjectKeyTap(KeyCode::End);
  Input::InjectText(" and much more");
  Step();
  // While the text is edited at its end, the label shows the tail that fits. After Return it shows
  // the beginning again.
  EXPECT_THAT(label->text(), testing::EndsWith("more"));
  EXPECT_FALSE(label->layout().truncated);
  Input::InjectKeyTap(KeyCode::Return);
  Step();
  EXPECT_EQ(submits, 1);
  EXPECT_THAT(label->text(), testing::StartsWith("a[-]"));

  input->password = true;
  input->characterLimit = 5;
  input->validation = TextInput::Validation::Decimal;
  // The second minus, the letter and the second point are refused, and the limit counts just the
  // characters kept: "-1.23" is full at five, so "45" is lost.
  input->SetValue("-1a.-2.345");
  EXPECT_EQ(input->value(), "-1.23");
  EXPECT_EQ(label->text(), "*****");
}

TEST_F(Controls, TextListShowsTheLinesThatFit) {
  const Ref<Label> label = AddLabel("", {70, 60});
  const Ref<TextList> list = label->owner().AddComponent<TextList>();
  list->paragraphHistory = 3;
  // A history of three drops "gone". The box is too narrow for "two six", which takes two lines,
  // and has room for two lines in all.
  for (const char* paragraph : {"gone", "one", "[ff0000]two six[-]", "ten"}) list->Add(paragraph);
  Step();
  // The colour was opened on a line that is now out of sight, so the visible rest has to open it
  // again.
  EXPECT_EQ(label->text(), "[FF0000FF]six[-]\nten");

  ui.MoveTo({});
  Input::InjectWheel({0, 5});
  Step();
  // Raised before the next paragraph comes, as a history of three would drop "one". The list stays
  // scrolled to the top and doesn't jump to the new line.
  list->paragraphHistory = 10;
  list->Add("new");
  Step();
  EXPECT_THAT(label->text(), testing::StartsWith("one\n"));
  list->Clear();
  Step();
  EXPECT_EQ(label->text(), "");
}

TEST_F(Controls, SpriteAnimationRunsThroughItsFrames) {
  // The names are out of order on purpose: frames run by number, so "run10" follows "run9", and
  // "idle" lacks the prefix.
  atlas->SetSprites({{"run10"}, {"run9"}, {"idle"}, {"run8"}});
  const Ref<Sprite> sprite = AddSprite("idle");
  const Ref<SpriteAnimation> animation = sprite->owner().AddComponent<SpriteAnimation>();
  animation->SetNamePrefix("run");
  animation->framesPerSecond = 8;
  const auto shown = [&](int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      // A frame lasts 1 / 8 = 0.125 seconds. The slightly longer step moves on by one picture each
      // time, and the surplus stays too small to skip one.
      Step(1, 0.126);
      names.push_back(sprite->spriteName());
    }
    return names;
  };
  EXPECT_THAT(shown(4), ElementsAre("run8", "run9", "run10", "run8"));
  animation->loop = false;
  // Without the loop the animation goes on from "run8", then holds its last frame and stops.
  EXPECT_THAT(shown(4), ElementsAre("run9", "run10", "run10", "run10"));
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(Controls, DraggedItemIsDroppedAndReturns) {
  const Ref<DragDropItem> item = AddControl<DragDropItem>({-100, 0});
  const Ref<Widget> slot = ui.AddBox(nullptr, {100, 0}, {60, 60}, Color::Blue());
  // Below the item, so that the slot doesn't hide its white pixels when the two overlap.
  slot->SetDepth(-1);
  std::vector<std::string> dropped;
  UiListener::Get(&slot->owner())->onDrop.Add([&](Ref<SceneObject>, Ref<SceneObject> o) {
    dropped.push_back(o->name());
  });

  // The item keeps its distance from the pointer: it moves by 190 and 10, from -100 to 90 and from
  // 0 to 10.
  ui.Pull({-90, 0}, {100, 10});
  EXPECT_THAT(item->transform().localPosition(), IsAt(90, 10));
  ui.Release({100, 10});
  Step();
  EXPECT_THAT(item->transform().localPosition(), IsAt(-100, 0));

  item->cloneOnDrag = true;
  ui.Pull({-100, 0}, {100, 0});
  // The original stays at -100 while the clone hangs at 100. Find spans both, from -130 to 130.
  EXPECT_EQ(Find(Color::White()), (Rect{-130, -30, 260, 60}));
  ui.Release({100, 0});
  Step();
  EXPECT_EQ(Find(Color::White()), (Rect{-130, -30, 60, 60}));

  item->restriction = DragDropItem::Restriction::Vertical;
  // A sideways pull doesn't drag an item restricted to the vertical, so no clone appears and no
  // third drop is noted.
  ui.Pull({-100, 0}, {0, 0});
  EXPECT_EQ(Find(Color::White()), (Rect{-130, -30, 60, 60}));
  EXPECT_THAT(dropped, ElementsAre("Box", "Box (Clone)"));
}

TEST_F(Controls, GridAndTableArrangeTheirChildren) {
  const Ref<GridLayout> grid = ui.Add<GridLayout>();
  grid->cellWidth = 50;
  grid->cellHeight = 30;
  grid->maxPerLine = 2;
  const Ref<Widget> a = ui.AddBox(grid, {}, {40, 10});
  // An inactive child takes up no cell, so `b` lands in the second one.
  ui.AddObject(grid, {})->SetActive(false);
  const Ref<Widget> b = ui.AddBox(grid, {}, {20, 30});
  const Ref<Widget> c = ui.AddBox(grid, {}, {10, 10});
  const auto places = [&] {
    Step();
    return std::vector{a->transform().localPosition(), b->transform().localPosition(), c->transform().localPosition()};
  };
  EXPECT_THAT(places(), ElementsAre(IsAt(0, 0), IsAt(50, 0), IsAt(0, -30)));
  grid->arrangement = GridLayout::Arrangement::Vertical;
  // Filled by columns, the cells reach from (0, 0) to (50, -30). Centring moves them all by (-25,
  // 15).
  grid->pivot = Pivot::Center;
  grid->MarkForReposition();
  EXPECT_THAT(places(), ElementsAre(IsAt(-25, 15), IsAt(-25, -15), IsAt(25, 15)));

  const Ref<TableLayout> table = grid->owner().AddComponent<TableLayout>();
  table->columns = 2;
  table->padding = {1, 2};
  // Columns are as wide as their widest child plus padding, rows as high as their highest. The
  // first column is 40 + 2 = 42 wide, so `b` lies at 42 + 1 + 10 = 53. The first row is 30 + 4 =
  // 34 high, so `c` lies at -(34 + 2 + 5) = -41.
  EXPECT_THAT(places(), ElementsAre(IsAt(21, -7), IsAt(53, -17), IsAt(6, -41)));
}

TEST_F(Controls, ClickPlaysTweensThereAndBack) {
  const Ref<PlayTween> trigger = AddControl<PlayTween>();
  trigger->target = ui.AddObject(nullptr, {});
  // The target starts out inactive, and the click has to set its tweens going all the same.
  trigger->target->SetActive(false);
  trigger->direction = PlayTween::Direction::Toggle;
  const Ref<PositionTween> move = trigger->target->AddComponent<PositionTween>();
  move->to = {90, 0, 0};
  const Ref<RotationTween> turn = trigger->target->AddComponent<RotationTween>();
  turn->to = {0, 0, 450};
  turn->delay = 1;
  int finished = 0;
  trigger->onFinished.Add([&] { ++finished; });

  Click({});
  // With the frame of the click these make ten, a third of the way: 90 / 3 = 30. A whole run
  // therefore takes 30 frames.
  Step(9);
  EXPECT_THAT(move->transform().localPosition(), IsAt(30, 0));
  StepSeconds(1);
  // The move has ended, but the delayed turn has not. The trigger reports once, after both.
  EXPECT_EQ(finished, 0);
  StepSeconds(1);
  EXPECT_EQ(finished, 1);
  // A full turn drops out of the reported angle: 450 - 360 = 90.
  EXPECT_NEAR(turn->transform().localEulerAngles().z, 90, 0.1);

  Click({});
  StepSeconds(2.2);
  EXPECT_THAT(move->transform().localPosition(), IsAt(0, 0));
  EXPECT_EQ(finished, 2);

  move->style = UiTween::Style::PingPong;
  move->PlayForward();
  // 30 frames lead to 90 and the other ten lead back by a third, to 60.
  Step(40);
  EXPECT_THAT(move->transform().localPosition(), IsAt(60, 0));
}

}  // namespace
}  // namespace kelt::test
