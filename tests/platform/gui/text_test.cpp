/*
 * Tests text layout and labels, from line breaks on plain strings to the pixels that a label
 * draws. Lines turns a layout back into strings, so breaks can be compared without glyph
 * positions. Widths are measured with the same font wherever possible, and drawn text is allowed a
 * pixel or more of tolerance. At the default size a line is 29 high.
 */
#include "platform/base/text.h"
#include "gui_fixture.h"
#include "platform/gui/text/glyph_cache.h"

namespace kelt::test {
namespace {

using Text = GuiTest;

// Starts from the line count, so a line without characters comes out as an empty string.
std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> lines(layout.lineCount);
  for (const PrintedCharacter& printed : layout.characters) text::AppendUtf8(lines[printed.line], printed.character);
  return lines;
}

TEST_F(Text, BreaksLines) {
  // Spaces at a break stay on the upper line. A word too long for the box is split, while Chinese
  // may break between characters, though not right before the comma. Valid colour codes vanish;
  // incomplete or unknown ones are printed. An invalid byte becomes the replacement character.
  const struct {
    std::string text;
    /// The box is exactly as wide as this.
    std::string widest;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", "one two", {"one two ", "three"}},
      {"one two three", "one two thre", {"one two ", "three"}},
      {"aaaaaaa", "aaa", {"aaa", "aaa", "a"}},
      {"a\r\n\nb\n", "aaa", {"a", "", "b", ""}},
      {"你好世界再见", "你好世界", {"你好世界", "再见"}},
      {"你好世界，再见", "你好世界", {"你好世", "界，再见"}},
      {"你好Kelt", "你好Kel", {"你好", "Kelt"}},
      {"[ff0000]aa[-]a [b][12345][-", "aaa [b][12345][-", {"aaa [b][12345][-"}},
      {"\xff", "aaa", {"\uFFFD"}},
  };
  for (const auto& [text, widest, lines] : cases) {
    // The width comes from laying out `widest` without a limit, so the cases don't depend on the
    // font's measurements.
    EXPECT_EQ(Lines(LayOutText(text, {}, {.width = LayOutText(widest, {}).size.x})), lines) << text;
  }
}

TEST_F(Text, CharacterPositionsAreWhereTheInkIs) {
  const Ref<Label> label = AddLabel("你\n[00ff00]█[-][00000000]█[-]x", {200, 100});
  label->SetColor(Color::Red());
  label->SetSpacingX(10);
  label->SetSpacingY(6);
  std::vector<Vector3> corners;
  std::vector<int> indices;
  label->GetCharacterPositions(corners, indices);
  // Indices count UTF-8 bytes, codes included: the first character takes 3, the line break 1 and
  // the code 8, so the block starts at 12. The line break has no entry.
  ASSERT_THAT(indices, ElementsAre(0, 12, 28, 34));
  // Every character has two corners, the left one at twice its number and the right one after it.
  EXPECT_FLOAT_EQ(corners[0].y - corners[2].y, 29 + 6);
  EXPECT_NEAR(corners[4].x - corners[3].x, 10, 0.01);
  // The second line is centred, so its ends lie equally far from the middle.
  EXPECT_NEAR(corners[2].x, -corners[7].x, 0.01);
  // Spacing goes between the lines and not after the last: 29 + 6 + 29.
  EXPECT_EQ(label->printedSize().y, 64);

  const Rect block = Find(Color::Green());
  EXPECT_LT(Vector2::Distance(block.center(), ((corners[2] + corners[3]) / 2).xy()), 1.5f);
  // The second block has an alpha of zero: it takes up room but leaves no ink.
  EXPECT_THAT(ColorOn(((corners[4] + corners[5]) / 2).xy()), IsColor(Color::Black()));
  EXPECT_GT(Find(Color::Red()).xMax(), corners[6].x);
}

TEST_F(Text, OverflowModes) {
  const std::string words = "one two three four five six";
  const Ref<Label> label = AddLabel(words, {120, 60});
  // By default the text is shrunk until all of it fits, so no character is lost, and a single "*"
  // comes out smaller than in the plain style.
  EXPECT_EQ(label->layout().characters.size(), words.size());
  EXPECT_LT(label->PrintedSizeOf("*").x, LayOutText("*", label->style()).size.x);
  EXPECT_LE(Find(Color::White()).height, 60);

  label->SetOverflow(Label::Overflow::Clamp);
  // Clamp keeps the full size. Two lines take 58 of the 60 pixels, and the third is dropped.
  EXPECT_THAT(Lines(label->layout()), ElementsAre("one two ", "three four "));
  label->SetOverflow(Label::Overflow::ResizeHeight);
  // The width stays at 120, so the words need three lines and the label grows to hold them.
  EXPECT_EQ(label->height(), 3 * 29);
  label->SetOverflow(Label::Overflow::ResizeFreely);
  EXPECT_EQ(label->height(), 29);
  EXPECT_NEAR(Find(Color::White()).width, label->width(), 6);
}

TEST_F(Text, LiesTowardThePivotUnlessAligned) {
  const Ref<Label> label = AddLabel("█", {100, 100});
  label->SetPivot(Pivot::TopLeft);
  // The label hangs to the right of and below its position, and the text starts in that same
  // corner.
  EXPECT_NEAR(Find(Color::White()).x, 0, 1);
  EXPECT_NEAR(Find(Color::White()).yMax(), 0, 2);
  label->SetPivot(Pivot::BottomLeft);
  // An explicit alignment overrides the side that the pivot suggests. Up and down, the pivot still
  // decides.
  label->SetAlignment(Label::Alignment::Right);
  EXPECT_NEAR(Find(Color::White()).xMax(), 100, 1);
  EXPECT_NEAR(Find(Color::White()).y, 0, 2);

  const Rect plain = Find(Color::White());
  label->SetEffect(Label::Effect::Outline);
  label->SetEffectColor(Color::Red());
  label->SetEffectDistance({3, 3});
  // Three pixels are added on either side, and the text itself stays as it was.
  EXPECT_NEAR(Find(Color::Red()).width, plain.width + 6, 2);
  EXPECT_EQ(Find(Color::White()), plain);
}

TEST_F(Text, SurvivesAFullGlyphTexture) {
  AddLabel("Kelt 你好", {200, 40});
  const Image before = Picture();
  const int generation = GlyphCache::instance().generation();

  std::string crowd;
  // 200 different characters at size 120 need more room than the cache has, so it must start anew
  // while the first label is in use.
  for (char32_t character = 0x4E00; character < 0x4E00 + 200; ++character) text::AppendUtf8(crowd, character);
  // Outside the visible stage, so the crowd fills the cache without changing the picture.
  const Ref<Label> offScreen = AddLabel(crowd, {1, 1}, ui.Add<Panel>(nullptr, {0, 1000}));
  offScreen->SetOverflow(Label::Overflow::ResizeFreely);
  offScreen->SetFontSize(120);
  EXPECT_EQ(CountDifferences(Picture(), before), 0);
  // The generation has risen, which proves that the cache was renewed and the picture survived it.
  EXPECT_GT(GlyphCache::instance().generation(), generation);

  const int built = ui.panel->buildCount();
  Step();
  // The label was rebuilt once for the new texture and then rests. It must not be rebuilt every
  // frame.
  EXPECT_EQ(ui.panel->buildCount(), built);
}

}  // namespace
}  // namespace kelt::test
