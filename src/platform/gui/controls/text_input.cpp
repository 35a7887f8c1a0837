#include "platform/gui/controls/text_input.h"

#include <algorithm>
#include <cmath>

#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/gui/events/event_camera.h"
#include "platform/gui/widgets/label.h"

namespace kelt {
namespace {

constexpr float kBlinkSeconds = 1;
constexpr float kPlaceholderAlpha = 0.5f;

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace

std::string TextInput::value() const { return text::ToUtf8(value_); }

void TextInput::SetValue(const std::string& value) {
  const std::u32string old = std::exchange(value_, {});
  caret_ = firstShown_ = 0;
  Insert(value);
  value_ == old ? Show() : Changed();
}

bool TextInput::isSelected() const { return EventCamera::selectedObject() == &owner(); }

void TextInput::SetSelected(bool selected) {
  if (selected != isSelected()) EventCamera::SetSelectedObject(selected ? &owner() : nullptr);
}

void TextInput::Submit() {
  onSubmit();
  EventCamera::Notify(&owner(), &UiEventHandler::OnSubmit);
}

void TextInput::OnSelect(bool) {
  caret_ = value_.size();
  Show();
}

void TextInput::OnKey(KeyCode key) {
  if (!enabled()) return;
  switch (key) {
    case KeyCode::Backspace:
      if (caret_ > 0) Erase(caret_ - 1);
      return;
    case KeyCode::Delete:
      if (caret_ < value_.size()) Erase(caret_);
      return;
    case KeyCode::Return:
      SetSelected(false);
      return Submit();
    case KeyCode::LeftArrow:
      caret_ -= caret_ > 0;
      return Show();
    case KeyCode::RightArrow:
      caret_ += caret_ < value_.size();
      return Show();
    case KeyCode::Home:
    case KeyCode::End:
      caret_ = key == KeyCode::Home ? 0 : value_.size();
      return Show();
    default:
      return;
  }
}

void TextInput::OnText(std::string_view typed) {
  if (!enabled()) return;
  const size_t length = value_.size();
  Insert(typed);
  if (value_.size() != length) Changed();
}

void TextInput::Start() {
  Control::Start();
  Show();
}

void TextInput::OnEnable() { Show(); }

void TextInput::OnDisable() {
  if (label) label->SetCaret(std::nullopt);
}

void TextInput::Update() {
  if (!label) return;
  const bool lit = isSelected() && std::fmod(Time::unscaledTime() - blinkStart_, kBlinkSeconds) < kBlinkSeconds / 2;
  label->SetCaret(lit ? std::optional(caretByte_) : std::nullopt);
}

void TextInput::Insert(std::string_view text) {
  for (const char32_t character : text::ToUtf32(text)) {
    if (Accepts(character)) value_.insert(caret_++, 1, character);
  }
}

bool TextInput::Accepts(char32_t character) const {
  if (character < U' ' || (characterLimit > 0 && std::ssize(value_) >= characterLimit)) return false;
  if (validation == Validation::None) return true;
  if (validation == Validation::Alphanumeric) return IsDigit(character) || IsAsciiLetter(character);
  if (caret_ == 0 && value_.starts_with(U'-')) return false;
  if (character == U'.') return validation == Validation::Decimal && value_.find(U'.') == value_.npos;
  return IsDigit(character) || (character == U'-' && caret_ == 0);
}

void TextInput::Erase(size_t position) {
  value_.erase(position, 1);
  caret_ = position;
  Changed();
}

void TextInput::Changed() {
  Show();
  onChange();
}

void TextInput::Show() {
  if (!isActiveAndEnabled()) return;
  if (!label) label = GetComponentInChildren<Label>();
  if (!label) return;
  label->SetMarkup(false);
  label->SetMaxLines(1);
  if (label->overflow() != Label::Overflow::ResizeFreely) label->SetOverflow(Label::Overflow::Clamp);
  const bool showsPlaceholder = value_.empty() && !isSelected();
  label->SetAlpha(showsPlaceholder ? kPlaceholderAlpha : 1);
  label->SetText(showsPlaceholder ? placeholder : FittingPart());
  blinkStart_ = Time::unscaledTime();
}

// As much of the text as the label has room for: around the caret while it is edited, otherwise from its start.
std::string TextInput::FittingPart() {
  const std::u32string shown = password ? std::u32string(value_.size(), U'*') : value_;
  const std::vector<PrintedCharacter> printed = LayOutText(text::ToUtf8(shown), label->style()).characters;
  const bool unlimited = label->overflow() == Label::Overflow::ResizeFreely;
  const auto fits = [&](size_t first, size_t end) {
    return unlimited || first >= end ||
           printed[end - 1].box.xMax() - printed[first].box.x <= static_cast<float>(label->width());
  };

  const size_t focus = isSelected() ? caret_ : 0;
  firstShown_ = std::min(firstShown_, focus);
  while (!fits(firstShown_, focus)) ++firstShown_;
  while (firstShown_ > 0 && fits(firstShown_ - 1, shown.size())) --firstShown_;
  size_t end = focus;
  while (end < shown.size() && fits(firstShown_, end + 1)) ++end;

  const std::u32string_view visible = std::u32string_view(shown).substr(firstShown_, end - firstShown_);
  caretByte_ = static_cast<int>(text::ToUtf8(visible.substr(0, focus - firstShown_)).size());
  return text::ToUtf8(visible);
}

}  // namespace kelt
