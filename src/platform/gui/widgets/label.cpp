/*
 * Turns a text and its style into glyph quads, a caret and the size that the text takes. Readers
 * go through layout(), which works only when a style setter or a change of shape has marked the
 * last result stale. LayOut() settles the font size, then the measured sides of the rectangle,
 * then the drop toward the pivot, and each step needs the one before. Effects and the caret do not
 * enter the layout, so their setters leave it standing.
 */
#include "platform/gui/widgets/label.h"

#include <algorithm>
#include <span>

#include "platform/gui/text/glyph_cache.h"
#include "platform/gui/widgets/panel.h"

namespace kelt {
namespace {

constexpr int kMaxFontSize = 512;
constexpr float kCaretWidth = 2;

std::span<const Vector2> EffectDirections(Label::Effect effect) {
  static constexpr Vector2 kDiagonals[] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}};
  return std::span(kDiagonals).first(effect == Label::Effect::Outline ? 4 : effect == Label::Effect::Shadow ? 1 : 0);
}

}  // namespace

void Label::SetFontSize(int size) { Restyle(style_.size, Clamp(size, 1, kMaxFontSize)); }

Vector2 Label::PrintedSizeOf(std::string_view text) const {
  // Called for its side effect: printedFontSize_ is current only after a layout.
  layout();
  TextStyle style = style_;
  style.size = printedFontSize_;
  return LayOutText(text, style).size;
}

const TextLayout& Label::layout() const {
  if (stale_) LayOut();
  return layout_;
}

float Label::alignmentFraction() const {
  if (alignment_ == Alignment::Automatic) return PivotOffset(pivot()).x;
  return alignment_ == Alignment::Left ? 0 : (alignment_ == Alignment::Right ? 1 : 0.5f);
}

TextLayout Label::LayOutAt(int fontSize) const {
  TextStyle style = style_;
  style.size = fontSize;
  // A width of 0 is what a label that does not wrap passes, so an empty rectangle passes 1 to stay
  // distinct from it.
  TextBox box = {measuresWidth() ? 0 : static_cast<float>(std::max(width_, 1)), maxLines_, alignmentFraction()};
  if (!measuresHeight()) {
    // The first line needs only the height of its letters, not that of the space around them.
    const float roomForMore = static_cast<float>(height_ - fontSize);
    // Strongly negative spacing would otherwise make the divisor zero or less.
    const float step = std::max(style.lineHeight() + style.spacing.y, 1.0f);
    // One line is allowed even if its letters are taller than the rectangle. With height 50, font
    // size 20 and a step of 24, 30 / 24 floors to 1, so two lines fit.
    const int fitting = 1 + Clamp(FloorToInt(roomForMore / step), 0, static_cast<int>(text_.size()));
    box.maxLines = maxLines_ > 0 ? std::min(maxLines_, fitting) : fitting;
  }
  return LayOutText(text_, style, box);
}

// Halves the range between a size taken to fit and one known to be truncated, so it may be called
// only after a layout at printedFontSize_ was truncated. From 20, with 13 the largest that fits,
// it tries 10, 15, 12, 13 and 14. Size 1 is returned untested if nothing larger fits.
int Label::LargestFittingSize() const {
  int fits = 1;
  int tooLarge = printedFontSize_;
  while (tooLarge - fits > 1) {
    const int middle = (fits + tooLarge) / 2;
    (LayOutAt(middle).truncated ? tooLarge : fits) = middle;
  }
  return fits;
}

void Label::LayOut() const {
  stale_ = false;
  const bool shrinks = overflow_ == Overflow::Shrink;
  printedFontSize_ = shrinks ? Clamp(height_, 1, style_.size) : style_.size;
  layout_ = LayOutAt(printedFontSize_);
  if (shrinks && layout_.truncated) {
    printedFontSize_ = LargestFittingSize();
    layout_ = LayOutAt(printedFontSize_);
  }
  if (measuresWidth()) width_ = CeilToInt(layout_.size.x);
  if (measuresHeight()) height_ = CeilToInt(layout_.size.y);

  // Needs the height measured just above. A box's y grows upward from the top edge, so the spare
  // height is subtracted: 16 spare units lower the text by 0 for a top pivot, 8 for a centred one
  // and 16 for a bottom one.
  const float drop = (static_cast<float>(height_) - layout_.size.y) * (1 - PivotOffset(pivot()).y);
  for (PrintedCharacter& printed : layout_.characters) printed.box.y -= drop;
}

void Label::GetCharacterPositions(std::vector<Vector3>& corners, std::vector<int>& indices) const {
  corners.clear();
  indices.clear();
  const Rect rect = localRect();
  for (const PrintedCharacter& printed : layout().characters) {
    corners.push_back({rect.x + printed.box.x, rect.yMax() + printed.box.y, 0});
    corners.push_back({rect.x + printed.box.xMax(), rect.yMax() + printed.box.yMax(), 0});
    indices.push_back(printed.index);
  }
}

Ref<Texture> Label::mainTexture() const { return GlyphCache::instance().texture(); }

Rect Label::CaretRect(int index) const {
  const Rect rect = localRect();
  const std::vector<PrintedCharacter>& characters = layout().characters;
  if (characters.empty()) {
    const float height = std::min(style_.lineHeight(), rect.height);
    return {rect.x + (rect.width - kCaretWidth) * alignmentFraction(),
            rect.y + (rect.height - height) * PivotOffset(pivot()).y, kCaretWidth, height};
  }
  // The search relies on characters being ordered by index. A byte that prints nothing takes the
  // next printed character; past the last one, the caret stands at its right edge.
  const auto next = std::ranges::lower_bound(characters, index, {}, &PrintedCharacter::index);
  const Rect box = next == characters.end() ? characters.back().box : next->box;
  const float x = next == characters.end() ? box.xMax() : box.x;
  return {rect.x + x - kCaretWidth / 2, rect.yMax() + box.y, kCaretWidth, box.height};
}

void Label::Fill(QuadList& quads) {
  const Rect rect = localRect();
  GlyphCache& glyphs = GlyphCache::instance();
  QuadList letters;
  glyphs.Print(layout(), {style_.font, printedFontSize_, panel()->pixelsPerUnit(), {rect.x, rect.yMax()}, color()},
               letters);

  // Copies go in before the letters, since quads are drawn back to front.
  for (const Vector2 direction : EffectDirections(effect_)) {
    for (Quad copy : letters) {
      copy.area.x += direction.x * effectDistance_.x;
      copy.area.y += direction.y * effectDistance_.y;
      // Fading the letters fades the effect too: 0.5 and 0.5 give 0.25.
      copy.color = effectColor_.WithAlpha(effectColor_.a * copy.color.a);
      quads.push_back(copy);
    }
  }
  quads.insert(quads.end(), letters.begin(), letters.end());
  if (caret_) quads.push_back({CaretRect(*caret_), glyphs.solidUv(), color()});
}

}  // namespace kelt
