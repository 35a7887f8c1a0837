#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/gui/controls/control.h"

namespace kelt {

class Label;
class ProgressBar;

/// A log or chat window: many paragraphs, of which a label shows the lines that fit. Drags and the wheel scroll it.
class TextList : public Control {
 public:
  /// Without one, the first label on or below the object.
  Ref<Label> label;
  Ref<ProgressBar> scrollBar;
  /// The oldest paragraphs beyond this many are dropped.
  int paragraphHistory = 100;
  /// Whether new text scrolls into view while the list stands at its end.
  bool followsEnd = true;

  void Add(const std::string& paragraph);
  void Clear();
  int paragraphCount() const { return static_cast<int>(paragraphs_.size()); }
  /// From 0 at the first line to 1 at the last.
  float scrollValue() const;
  void SetScrollValue(float value);

  void OnScroll(float delta) override;
  void OnDrag(Vector2 delta) override;

 protected:
  void Start() override;

 private:
  struct Paragraph {
    std::string text;
    /// Empty until it is wrapped.
    std::vector<std::string> lines;
  };

  void LateUpdate() override;
  void Wrap();
  void DropOldest();
  void Show();
  void ScrollTo(float line);
  float lineHeight() const;
  int visibleLines() const;
  int hiddenLines() const;

  std::deque<Paragraph> paragraphs_;
  int lineCount_ = 0;
  Vector2 wrappedSize_;
  float firstLine_ = 0;
  bool atEnd_ = true;
  bool changed_ = true;
};

}  // namespace kelt
