#include "platform/gui/controls/drag_drop_item.h"
#include "platform/gui/controls/plain_controls.h"
#include "platform/gui/controls/slider.h"
#include "platform/gui/controls/sprite_animation.h"
#include "platform/gui/controls/text_input.h"
#include "platform/gui/controls/text_list.h"
#include "platform/gui/controls/toggle.h"
#include "platform/gui/gui_types.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

void DescribeButtons(reflect::Registry& types) {
  types.Class<Control, Component>("Control");
  types.Enum<ButtonColor::State>("ButtonState", {{"Normal", ButtonColor::State::Normal},
                                                 {"Hover", ButtonColor::State::Hover},
                                                 {"Pressed", ButtonColor::State::Pressed},
                                                 {"Disabled", ButtonColor::State::Disabled}});
  types.Class<ButtonColor, Control>("ButtonColor")
      .Stored("target", &ButtonColor::target)
      .Stored("hoverTint", &ButtonColor::hoverTint)
      .Stored("pressedTint", &ButtonColor::pressedTint)
      .Stored("disabledTint", &ButtonColor::disabledTint)
      .Stored("interactable", &ButtonColor::interactable, &ButtonColor::SetInteractable)
      .Property("defaultColor", &ButtonColor::defaultColor, &ButtonColor::SetDefaultColor)
      .Property("state", &ButtonColor::state);
  types.Class<Button, ButtonColor>("Button")
      .Stored("clickActions", &Button::clickActions)
      .Event("onClick", &Button::onClick);
  types.Class<Toggle, Control>("Toggle")
      .Stored("group", &Toggle::group)
      .Stored("allowNone", &Toggle::allowNone)
      .Stored("checkmark", &Toggle::checkmark)
      .Stored("value", &Toggle::value, &Toggle::SetValue)
      .Event("onChange", &Toggle::onChange);
}

void DescribeBars(reflect::Registry& types) {
  types.Enum<ProgressBar::Direction>("ProgressBarDirection", {{"LeftToRight", ProgressBar::Direction::LeftToRight},
                                                              {"RightToLeft", ProgressBar::Direction::RightToLeft},
                                                              {"BottomToTop", ProgressBar::Direction::BottomToTop},
                                                              {"TopToBottom", ProgressBar::Direction::TopToBottom}});
  types.Class<ProgressBar, Control>("ProgressBar")
      .Stored("foreground", &ProgressBar::foreground)
      .Stored("thumb", &ProgressBar::thumb)
      .Stored("direction", &ProgressBar::direction)
      .Stored("steps", &ProgressBar::steps)
      .Stored("value", &ProgressBar::value, &ProgressBar::SetValue)
      .Event("onChange", &ProgressBar::onChange);
  types.Class<Slider, ProgressBar>("Slider").Event("onDragFinished", &Slider::onDragFinished);
}

void DescribeTextControls(reflect::Registry& types) {
  types.Enum<TextInput::Validation>("TextInputValidation", {{"None", TextInput::Validation::None},
                                                            {"Integer", TextInput::Validation::Integer},
                                                            {"Decimal", TextInput::Validation::Decimal},
                                                            {"Alphanumeric", TextInput::Validation::Alphanumeric}});
  types.Class<TextInput, Control>("TextInput")
      .Stored("label", &TextInput::label)
      .Stored("placeholder", &TextInput::placeholder)
      .Stored("characterLimit", &TextInput::characterLimit)
      .Stored("validation", &TextInput::validation)
      .Stored("password", &TextInput::password)
      .Stored("value", &TextInput::value, &TextInput::SetValue)
      .Method("Submit", &TextInput::Submit)
      .Event("onChange", &TextInput::onChange)
      .Event("onSubmit", &TextInput::onSubmit)
      .Property("isSelected", &TextInput::isSelected, &TextInput::SetSelected);
  types.Class<TextList, Control>("TextList")
      .Stored("label", &TextList::label)
      .Stored("scrollBar", &TextList::scrollBar)
      .Stored("paragraphHistory", &TextList::paragraphHistory)
      .Stored("followsEnd", &TextList::followsEnd)
      .Property("paragraphCount", &TextList::paragraphCount)
      .Property("scrollValue", &TextList::scrollValue, &TextList::SetScrollValue)
      .Method("Add", &TextList::Add)
      .Method("Clear", &TextList::Clear);
}

void DescribeDragDropItem(reflect::Registry& types) {
  types.Enum<DragDropItem::Restriction>("DragRestriction", {{"None", DragDropItem::Restriction::None},
                                                            {"Horizontal", DragDropItem::Restriction::Horizontal},
                                                            {"Vertical", DragDropItem::Restriction::Vertical}});
  types.Class<DragDropItem, Control>("DragDropItem")
      .Stored("restriction", &DragDropItem::restriction)
      .Stored("cloneOnDrag", &DragDropItem::cloneOnDrag)
      .Stored("interactable", &DragDropItem::interactable)
      .Stored("dragParent", &DragDropItem::dragParent)
      .Property("isDragging", &DragDropItem::isDragging)
      .Method("StartDragging", &DragDropItem::StartDragging)
      .Method("StopDragging", &DragDropItem::StopDragging);
}

void DescribeSpriteAnimation(reflect::Registry& types) {
  types.Class<SpriteAnimation, Component>("SpriteAnimation")
      .Stored("namePrefix", &SpriteAnimation::namePrefix, &SpriteAnimation::SetNamePrefix)
      .Stored("framesPerSecond", &SpriteAnimation::framesPerSecond)
      .Stored("loop", &SpriteAnimation::loop)
      .Property("isPlaying", &SpriteAnimation::isPlaying)
      .Method("Play", &SpriteAnimation::Play)
      .Method("Pause", &SpriteAnimation::Pause)
      .Method("Restart", &SpriteAnimation::Restart);
}

void DescribePlainControls(reflect::Registry& types) {
  types.Class<PlainText, Label>("PlainText");
  types.Class<PlainImage, TextureWidget>("PlainImage");
  types.Class<PlainButton, Button>("PlainButton");
}

}  // namespace

void DescribeControls(reflect::Registry& types) {
  DescribeButtons(types);
  DescribeBars(types);
  DescribeTextControls(types);
  DescribeDragDropItem(types);
  DescribeSpriteAnimation(types);
  DescribePlainControls(types);
}

}  // namespace kelt
