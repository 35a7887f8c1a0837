#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/text/text_layout.h"
#include "platform/gui/widgets/widget.h"

namespace kelt {

/// Shows text. Within the rectangle the text lies toward the pivot.
class Label : public Widget {
 public:
  /// What happens when text and rectangle differ in size.
  enum class Overflow {
    Shrink,        ///< wraps, and makes the text smaller until it fits
    Clamp,         ///< wraps, and leaves out the lines that do not fit
    ResizeFreely,  ///< does not wrap; the rectangle takes the text's size
    ResizeHeight,  ///< wraps; the rectangle takes the text's height
  };
  /// `Automatic` follows the pivot.
  enum class Alignment { Automatic, Left, Center, Right };
  enum class Effect { None, Shadow, Outline };

  const std::string& text() const { return text_; }
  void SetText(const std::string& text) { Restyle(text_, text); }

  /// Empty for the default font.
  const Ref<Font>& font() const { return style_.font; }
  void SetFont(const Ref<Font>& font) { Restyle(style_.font, font); }
  int fontSize() const { return style_.size; }
  void SetFontSize(int size);
  float spacingX() const { return style_.spacing.x; }
  void SetSpacingX(float spacing) { Restyle(style_.spacing.x, spacing); }
  float spacingY() const { return style_.spacing.y; }
  void SetSpacingY(float spacing) { Restyle(style_.spacing.y, spacing); }
  bool markup() const { return style_.markup; }
  void SetMarkup(bool markup) { Restyle(style_.markup, markup); }
  const TextStyle& style() const { return style_; }

  Overflow overflow() const { return overflow_; }
  void SetOverflow(Overflow overflow) { Restyle(overflow_, overflow); }
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) { Restyle(alignment_, alignment); }
  /// 0 sets no limit.
  int maxLines() const { return maxLines_; }
  void SetMaxLines(int lines) { Restyle(maxLines_, lines); }

  Effect effect() const { return effect_; }
  void SetEffect(Effect effect) { Change(effect_, effect); }
  Color effectColor() const { return effectColor_; }
  void SetEffectColor(Color color) { Change(effectColor_, color); }
  Vector2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 distance) { Change(effectDistance_, distance); }

  Vector2 printedSize() const { return layout().size; }
  /// Of another text in this label's style, without wrapping.
  Vector2 PrintedSizeOf(std::string_view text) const;
  /// Where each character is printed, from the upper left corner of the rectangle.
  const TextLayout& layout() const;
  /// The same as lists, in the object's own space: the lower left and upper right corner of each printed character,
  /// and the byte of the text at which it starts.
  void GetCharacterPositions(std::vector<Vector3>& corners, std::vector<int>& indices) const;

  /// Draws a caret before that byte of the text.
  void SetCaret(std::optional<int> index) { Change(caret_, index); }

  Ref<Texture> mainTexture() const override;

 protected:
  void Fill(QuadList& quads) override;
  void Measure() const override { layout(); }
  bool measuresWidth() const override { return overflow_ == Overflow::ResizeFreely; }
  bool measuresHeight() const override { return measuresWidth() || overflow_ == Overflow::ResizeHeight; }
  void OnShapeChanged() override { stale_ = true; }

 private:
  template <class T>
  void Restyle(T& field, const T& value) {
    stale_ |= field != value;
    Change(field, value);
  }

  void LayOut() const;
  TextLayout LayOutAt(int fontSize) const;
  int LargestFittingSize() const;
  float alignmentFraction() const;
  Rect CaretRect(int index) const;

  std::string text_;
  TextStyle style_;
  Overflow overflow_ = Overflow::Shrink;
  Alignment alignment_ = Alignment::Automatic;
  int maxLines_ = 0;
  Effect effect_ = Effect::None;
  Color effectColor_ = Color::Black();
  Vector2 effectDistance_ = {1, 1};
  std::optional<int> caret_;

  mutable TextLayout layout_;
  /// After shrinking.
  mutable int printedFontSize_ = 0;
  mutable bool stale_ = true;
};

}  // namespace kelt
