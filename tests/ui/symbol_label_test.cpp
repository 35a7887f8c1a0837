/*
 * Turns codes such as #01# in a label into sprites that lie over transparent placeholder
 * characters in the text. The tests set a text, let the component rewrite it, and compare the
 * rewritten text with the label's layout and the positions of the sprites. Sprites are pooled and
 * shared between labels, so some checks follow one sprite from label to label.
 */
#include "ui/widgets/symbol_label.h"
#include "platform/gui/widgets/atlas.h"
#include "platform/gui/widgets/label.h"
#include "platform/gui/widgets/sprite.h"
#include "support/pixels.h"
#include "support/test_scene.h"
#include "ui_fixture.h"

namespace kelt::test {
namespace {

class SymbolLabelTest : public UiTest {
 protected:
  /// "01" is red and "02" green.
  static Ref<Atlas> Emoticons() {
    const Ref<Atlas> atlas = UiStage::MakeAtlas();
    atlas->SetSprites({{"01", 2, 2, 4, 4}, {"02", 10, 2, 4, 4}});
    return atlas;
  }

  Ref<SymbolLabel> AddLine(int width = 240) const {
    const Ref<Label> label = ui.Add<Label>(nullptr, {-120, 140});
    label->SetPivot(Pivot::TopLeft);
    label->SetOverflow(Label::Overflow::ResizeHeight);
    label->SetWidth(width);
    label->SetDepth(4);
    const Ref<SymbolLabel> line = label->owner().AddComponent<SymbolLabel>();
    line->atlas = Emoticons();
    return line;
  }

  // Returns the rewritten text, with the transparent colour code shortened to "<". A placeholder
  // then reads "<=***[-]": one '=' and as many '*' as the sprite's width needs.
  static std::string Say(const Ref<SymbolLabel>& line, const std::string& text) {
    line->GetComponent<Label>()->SetText(text);
    line->UpdateLabel();
    return text::ReplaceAll(line->label->text(), "[00000000]", "<");
  }

  /// Each sprite lies on the first character of its own placeholder, and that on one line.
  static void ExpectOnPlaceholders(const Ref<SymbolLabel>& line, size_t count) {
    const std::vector<Ref<Sprite>> sprites = line->GetComponentsInChildren<Sprite>();
    ASSERT_EQ(sprites.size(), count);
    const Rect area = line->label->localRect();
    size_t next = 0;
    int row = -1;
    for (const PrintedCharacter& printed : line->label->layout().characters) {
      // Only fully transparent characters belong to placeholders, so the visible "x=*" in the test
      // text is passed over.
      if (!printed.color || printed.color->a != 0) continue;
      if (printed.character == U'=') {
        // Layout boxes are measured from the label's top left corner, so that corner is added to
        // get a local position.
        const Vector2 middle = printed.box.center() + Vector2{area.x, area.yMax()};
        EXPECT_THAT(sprites.at(next++)->transform().localPosition(), IsAt({middle.x, middle.y, 0}));
        row = printed.line;
      }
      EXPECT_EQ(printed.line, row) << line->label->text();
    }
    EXPECT_EQ(next, count);
  }
};

TEST_F(SymbolLabelTest, EachEmoticonSitsOnItsPlaceholderAtAnyWidth) {
  const std::string text = "[FFCC00]Willi:[-] #01# mill 你好#02#[00FFFF]WWW#01#[-] #99# x=* #02##02##01##01##02##01#";
  // The widths alternate between even and odd, so both pivots get their turn.
  for (int width = 60; width <= 330; width += 9) {
    const Ref<SymbolLabel> line = AddLine(width);
    line->label = line->GetComponent<Label>();
    line->label->SetPivot(width % 2 ? Pivot::Center : Pivot::TopLeft);
    EXPECT_THAT(Say(line, text), HasSubstr("#99#"));
    // Nine codes are in the atlas, five red and four green. #99# is not, and stays as text.
    ExpectOnPlaceholders(line, 9);
    DestroyImmediate(&line->owner());
  }
  const Ref<SymbolLabel> line = AddLine();
  Say(line, text);
  const Image picture = Keep(NextPicture());
  EXPECT_EQ(line->symbolSize, 24);
  EXPECT_NEAR(CountPixels(picture, Color::Red()), 5 * 24 * 24, 5 * 48);
  EXPECT_NEAR(CountPixels(picture, Color::Green()), 4 * 24 * 24, 4 * 48);
}

TEST_F(SymbolLabelTest, LinesMakeRoomForTallSprites) {
  const Ref<SymbolLabel> line = AddLine(200);
  line->symbolSize = 40;
  // A sprite of 40 is taller than a text line, so an empty line is put above the line that holds
  // it, even above the first.
  EXPECT_EQ(Say(line, "[FF0000]ab #01#[-] and more"), "\n[FF0000]ab <=***[-][-] and more");
  // Here the code falls on the second line. The wrap is written out as a real break, and the extra
  // break after it makes the room.
  EXPECT_EQ(Say(line, "the first line is full [FF0000]#01#"), "the first line is \n\nfull [FF0000]<=***[-]");
  EXPECT_EQ(Say(line, "wwwwwwww#01#"), "wwwwwwww\n\n<=***[-]");
  ExpectOnPlaceholders(line, 1);
  EXPECT_LT(line->GetSymTxtSizeToPlaceTxtSize(), 0);
  line->calTraLine = false;
  EXPECT_EQ(Say(line, "the first line is full #01#"), "the first line is full <=***[-]");
}

TEST_F(SymbolLabelTest, SpritesGoFromLabelToLabelAndTakeItsAtlas) {
  const Ref<SymbolLabel> first = AddLine(), second = AddLine();
  Say(first, "#01#");
  const Ref<Sprite> sprite = first->GetComponentInChildren<Sprite>();
  EXPECT_EQ(sprite->depth(), 5);
  // The label now holds the rewritten text, which has no code left, so the update reports false
  // and returns the sprite to the pool.
  EXPECT_FALSE(first->UpdateLabel());
  EXPECT_EQ(sprite->transform().parent()->name(), "symbolPool");
  EXPECT_FALSE(sprite->owner().activeInHierarchy());

  Say(second, "#02#");
  EXPECT_EQ(second->GetComponentInChildren<Sprite>(), sprite);
  EXPECT_EQ(sprite->atlas(), second->atlas);
  // The sprite must not be destroyed along with its label, since the first label gets the same one
  // again below.
  DestroyImmediate(&second->owner());
  first->Clear();
  Say(first, "#01#");
  EXPECT_EQ(first->GetComponentInChildren<Sprite>(), sprite);
  DestroyImmediate(&ui.root->owner());
}

TEST_F(SymbolLabelTest, OddSettingsNeitherHangNorCrash) {
  const Ref<SymbolLabel> line = AddLine();
  SetGlobal("line", line);
  EXPECT_EQ(Eval<Vector2>("line:CalculateSinglePosition(3, true)"), Vector2{});
  line->label->SetSpacingX(-50);
  line->label->SetSpacingY(-50);
  // With a spacing of -50 each added '*' would make the placeholder narrower, so filling it up to
  // the sprite's width has to give up after the '='.
  EXPECT_EQ(Say(line, "#01#"), "<=[-]");
  // The second result has one entry for each visible character: two for "ab", none for the colour
  // tag.
  EXPECT_EQ(Show("#select(2, SymbolLabel._UpdateCharacterPosition(line.label, '[FF0000]ab'))"), "2");
  line->Clear();
  line->atlas = nullptr;
  EXPECT_THAT(ErrorOf("line:GetComponent('Label').text = '#01#' line:UpdateLabel()"), HasSubstr("has no atlas"));
}

}  // namespace
}  // namespace kelt::test
