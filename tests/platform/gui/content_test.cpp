/*
 * Loads interface content from project files, a dialog template with its atlas and fonts, and
 * checks it by layout sizes, drawn pixels and logged errors. The dialog test runs the whole path:
 * files are written, the template is instantiated, Lua fills and listens to it, and injected input
 * drives it. The font tests cover files, system fonts, fallbacks and damaged data.
 */
#include "gui_fixture.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/text/font.h"
#include "platform/script/lua_machine.h"
#include "support/project.h"

namespace kelt::test {
namespace {

// Read straight from disk, so the font tests need this font installed at this path.
constexpr std::string_view kMonospaceFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

constexpr std::string_view kAtlas = R"({"texture": "ui_sheet.png", "sprites": [
  {"name": "green", "x": 8, "y": 0, "width": 8, "height": 8},
  {"name": "frame", "x": 32, "y": 4, "width": 24, "height": 24, "border": [4, 4, 4, 4]}]})";

// The script finds objects by these names, and Ok's click action finds the grid by "List/Grid", so
// renaming one here breaks the test elsewhere. The list holds a single Item, which the script
// copies.
constexpr std::string_view kDialog = R"({"components": [{"type": "Panel", "depth": 1}], "children": [
  {"name": "Frame", "components": [{"type": "Sprite", "atlas": "ui.atlas", "spriteName": "frame", "drawMode": "Sliced",
    "leftAnchor": [0, 10], "rightAnchor": [1, -10], "bottomAnchor": [0, 10], "topAnchor": [1, -10]}]},
  {"name": "Story", "position": [-175, 125, 0], "components": [{"type": "Label", "pivot": "TopLeft", "width": 200,
    "fontSize": 18, "overflow": "ResizeHeight", "effect": "Shadow",
    "text": "The [ffcc00]quick brown[-] fox jumps over the lazy dog.\n天地玄黄，宇宙洪荒。[66ccff]日月盈昃，辰宿列张。[-]"}]},
  {"name": "Ok", "position": [-80, -100, 0], "components": [
    {"type": "Sprite", "atlas": "ui.atlas", "spriteName": "frame", "drawMode": "Sliced", "width": 140, "height": 44},
    {"type": "Button", "clickActions": [{"target": "List/Grid", "method": "Reposition"}]}],
   "children": [{"name": "Label", "components": [{"type": "Label", "text": "确定 OK", "font": "bold.font", "width": 120}]}]},
  {"name": "List", "position": [110, 0, 0], "components": [
    {"type": "Panel", "depth": 2, "clipping": "Soft", "baseClipRegion": [0, 0, 130, 200], "clipSoftness": [0, 12]},
    {"type": "ScrollView", "movement": "Vertical"}],
   "children": [{"name": "Grid", "components": [{"type": "GridLayout", "arrangement": "Vertical", "cellHeight": 50}],
     "children": [{"name": "Item", "components": [{"type": "ScrollDragArea"},
         {"type": "Sprite", "atlas": "ui.atlas", "spriteName": "green", "width": 120, "height": 44}],
       "children": [{"name": "Label", "components": [{"type": "Label", "color": [0, 0, 0, 1]}]}]}]}]}]})";

class UiContent : public GuiTest {
 protected:
  // Three narrow and three wide letters take the same space only if all advances are equal. A null
  // font means the default one, which is proportional.
  bool IsMonospace(const Ref<Font>& font) {
    return LayOutText("iii", {.font = font}).size == LayOutText("WWW", {.font = font}).size;
  }

  TestProject project;
};

TEST_F(UiContent, TemplateIsDrawnAndScriptedFromLua) {
  // The template refers to these files by name, so they are written before it is loaded. The sheet
  // is the fixture's own atlas texture, which the rectangles in kAtlas cut up again.
  project.Write("Assets/Res/ui_sheet.png", atlas->texture().As<Texture2D>()->EncodeToPNG())
      .Write("Assets/Res/ui.atlas", kAtlas)
      .Write("Assets/Res/bold.font", R"({"system": "DejaVuSans-Bold.ttf"})");
  Instantiate(project.Load<SceneObject>("dialog.template", kDialog), &ui.root->transform())->SetName("Dialog");

  LuaMachine lua;
  lua.Bind();
  Step();
  // Item 1 is the original and 2 to 8 are copies of it. The click at (120, 50) is Ok's place,
  // (-80, -100) from the screen's middle at (200, 150). It must come before the key, because the
  // key is reported for the object that the click selected.
  lua.DoString(R"(
    local first = SceneObject.Find("Grid/Item")
    for i = 1, 8 do
      local item = i == 1 and first or SceneObject.Instantiate(first, first.transform.parent)
      item:GetComponentInChildren("Label").text = "物品 " .. i
    end
    heard = ""
    SceneObject.Find("Ok"):GetComponent("Button").onClick:Add(function() heard = heard .. "click " end)
    UiHooks.onKey:Add(function(object, key) if key == KeyCode.F2 then heard = heard .. object.name .. " " end end)
    SceneObject.Find("List"):GetComponent("ScrollView").onDragFinished = function() heard = heard .. "dragged" end
    Input.InjectClick(Vector2.New(120, 50))
    Input.InjectKeyTap(KeyCode.F2)
  )");
  // Lets the click and the key be handled before the drag starts, which fixes the order of the
  // words in `heard`.
  Step(2);
  ui.Drag({110, -20}, {110, 10});
  EXPECT_EQ(lua.DoString("return heard").ToText(), "click Ok dragged");

  const Image picture = Picture("dialog");
  EXPECT_THAT(ColorAt(picture, {12, 150}), IsColor(Color::White()));
  // The colours of the [ffcc00] and [66ccff] tags: 0xcc is 0.8 and 0x66 is 0.4.
  EXPECT_GT(CountPixels(picture, {1, 0.8f, 0}, 0.1f), 50);
  EXPECT_GT(CountPixels(picture, {0.4f, 0.8f, 1}, 0.1f), 50);
  const Rect items = Find(Color::Green());
  // The list is clipped to 200 units, from -100 to 100, and fades over the outer 12, so pure green
  // ends at 88 on either side.
  EXPECT_NEAR(items.y, -88, 1);
  EXPECT_NEAR(items.yMax(), 88, 1);
}

TEST_F(UiContent, FontsComeFromFilesAndFromTheSystem) {
  const Ref<Font> bundled = project.Load<Font>("mono.ttf", files::ReadBytes(kMonospaceFile));
  EXPECT_TRUE(IsMonospace(bundled));
  EXPECT_FALSE(IsMonospace(nullptr));
  EXPECT_EQ(LayOutText("你", {.font = bundled}).size.x, 24);
  EXPECT_TRUE(IsMonospace(project.Load<Font>("system.font", R"({"system": "DejaVuSansMono.ttf"})")));

  // The fallback is the mono.ttf that the first load above put into the project. Using it still
  // logs the name of the font that was not found.
  EXPECT_TRUE(IsMonospace(project.Load<Font>("absent.font", R"({"system": "None.ttf", "fallback": "mono.ttf"})")));
  EXPECT_THAT(log.errors(), ElementsAre(testing::HasSubstr("None.ttf")));
  log.Clear();
}

TEST_F(UiContent, DamagedFontIsReportedAndHarmless) {
  EXPECT_THROW(project.Load<Font>("junk.ttf", "not a font"), Error);
  EXPECT_THROW(project.Load<Font>("odd.font", R"({"system": "a.ttf", "size": "3"})"), Error);

  // The outlines fill the middle of the file; its tables stay readable.
  Bytes bytes = files::ReadBytes(kMonospaceFile);
  // Needs a font file of at least 200,000 bytes.
  std::fill(bytes.begin() + 24'000, bytes.begin() + 200'000, 0x7f);
  const Ref<Label> label = AddLabel("broken letters", {300, 40});
  label->SetFont(Font::FromBytes(bytes));
  Step();
  // Loading succeeds and the damage shows only when glyphs are needed. Exactly one error is
  // expected, though the text has many letters.
  EXPECT_THAT(log.errors(), ElementsAre(testing::HasSubstr("damaged")));
  log.Clear();

  // The label still refers to the destroyed font, and new text has to be drawn with the default
  // one.
  DestroyImmediate(label->font());
  label->SetText("default letters");
  EXPECT_GT(Find(Color::White()).width, 100);
}

}  // namespace
}  // namespace kelt::test
