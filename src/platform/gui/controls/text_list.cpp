#include "platform/gui/controls/text_list.h"

#include <algorithm>
#include <utility>

#include "platform/base/text.h"
#include "platform/gui/controls/progress_bar.h"
#include "platform/gui/text/markup.h"
#include "platform/gui/widgets/label.h"
#include "platform/gui/widgets/panel.h"

namespace kelt {
namespace {

// Three lines for a notch of the wheel.
constexpr float kLinesPerScrollUnit = 30;

// Each line carries its own colour tags, so that it can be shown without those before it.
std::vector<std::string> WrapLines(std::string_view paragraph, const Label& label) {
  const TextLayout layout = LayOutText(paragraph, label.style(), {.width = static_cast<float>(label.width())});
  std::vector<std::string> lines(std::max(layout.lineCount, 1));
  for (auto run = layout.characters.begin(); run != layout.characters.end();) {
    const PrintedCharacter first = *run;
    std::string& line = lines[first.line];
    if (first.color) line += ColorTag(*first.color);
    for (; run != layout.characters.end() && run->line == first.line && run->color == first.color; ++run) {
      text::AppendUtf8(line, run->character);
    }
    if (first.color) line += kEndColorTag;
  }
  return lines;
}

}  // namespace

void TextList::Add(const std::string& paragraph) {
  paragraphs_.push_back({paragraph, {}});
  while (paragraphCount() > std::max(paragraphHistory, 1)) DropOldest();
  changed_ = true;
}

void TextList::DropOldest() {
  firstLine_ -= static_cast<float>(paragraphs_.front().lines.size());
  paragraphs_.pop_front();
}

void TextList::Clear() {
  paragraphs_.clear();
  lineCount_ = 0;
  firstLine_ = 0;
  atEnd_ = changed_ = true;
}

float TextList::scrollValue() const { return InverseLerp(0, static_cast<float>(hiddenLines()), firstLine_); }

void TextList::SetScrollValue(float value) {
  Wrap();
  ScrollTo(value * static_cast<float>(hiddenLines()));
}

void TextList::OnScroll(float delta) {
  if (enabled()) ScrollTo(firstLine_ - delta * kLinesPerScrollUnit);
}

void TextList::OnDrag(Vector2 delta) {
  if (!enabled() || !label || !label->panel()) return;
  ScrollTo(firstLine_ + delta.y / label->panel()->pixelsPerUnit() / lineHeight());
}

void TextList::Start() {
  Control::Start();
  if (!label) label = GetComponentInChildren<Label>();
  if (label) label->SetOverflow(Label::Overflow::Clamp);
  if (!scrollBar) return;
  scrollBar->onChange.Add(Bind(this, [](TextList& self, float value) {
    if (value != self.scrollValue()) self.SetScrollValue(value);
  }));
}

void TextList::LateUpdate() {
  if (!label || (!changed_ && wrappedSize_ == label->localRect().size())) return;
  Wrap();
  firstLine_ = Clamp(firstLine_, 0.0f, static_cast<float>(hiddenLines()));
  if (followsEnd && atEnd_) firstLine_ = static_cast<float>(hiddenLines());
  Show();
  changed_ = false;
}

void TextList::Wrap() {
  if (!label) return;
  const bool widthChanged = std::exchange(wrappedSize_, label->localRect().size()).x != label->localRect().width;
  lineCount_ = 0;
  for (Paragraph& paragraph : paragraphs_) {
    if (widthChanged || paragraph.lines.empty()) paragraph.lines = WrapLines(paragraph.text, *label);
    lineCount_ += static_cast<int>(paragraph.lines.size());
  }
}

void TextList::Show() {
  std::vector<std::string> shown;
  int toSkip = RoundToInt(firstLine_);
  const int room = visibleLines();
  for (const Paragraph& paragraph : paragraphs_) {
    for (const std::string& line : paragraph.lines) {
      if (--toSkip < 0 && std::ssize(shown) < room) shown.push_back(line);
    }
  }
  label->SetText(text::Join(shown, "\n"));
  if (scrollBar) scrollBar->SetValue(scrollValue());
}

void TextList::ScrollTo(float line) {
  const float last = static_cast<float>(hiddenLines());
  firstLine_ = line > 0 ? std::min(line, last) : 0;
  atEnd_ = firstLine_ >= last;
  changed_ = true;
}

float TextList::lineHeight() const { return std::max(label->style().lineHeight() + label->spacingY(), 1.0f); }

int TextList::visibleLines() const {
  return label ? std::max(FloorToInt((static_cast<float>(label->height()) + label->spacingY()) / lineHeight()), 1) : 1;
}

int TextList::hiddenLines() const { return std::max(lineCount_ - visibleLines(), 0); }

}  // namespace kelt
