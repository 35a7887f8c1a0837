/*
 * Drives the UI helpers on a running client, partly through C++ calls and partly through Lua
 * expressions whose results are compared as text. Cases that need a tree open a JSON template as
 * the Lua global `window`; the layout and measuring cases build widgets straight on the 400 by 300
 * stage. Destruction, grids and anchors take effect over frames, so a `Step` often stands between
 * an action and its check. The fixture fails a test that leaves errors in the log, so a case that
 * provokes them has to take them out before it ends.
 */
#include "ui/ui_util.h"

#include <filesystem>
#include <set>

#include "app/lua/lua_panel.h"
#include "assets/protection/change_class_name.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/layouts/grid_layout.h"
#include "platform/gui/scrolling/scroll_view.h"
#include "platform/gui/tweens/ui_tween.h"
#include "platform/gui/widgets/label.h"
#include "platform/gui/widgets/sprite.h"
#include "platform/reflect/class.h"
#include "support/qr_scanner.h"
#include "ui_fixture.h"

namespace kelt::test {
namespace {

using UIUtilTest = UiTest;

// The tree sets three traps: Tab2 is inactive and one level deeper than its siblings, and Tab3
// carries a PlainText where the others carry a Label. Inactive objects are found all the same, and
// Tab3 counts as a Label only when the last flag of `GetComponentsInChildren` lets derived classes
// in.
TEST_F(UIUtilTest, FindsChildrenByPathOrAnywhereInTheTree) {
  Open(R"({"children": [
    {"name": "Row", "children": [{"name": "Tab2", "active": false, "components": [{"type": "Label"}]}]},
    {"name": "Tab1", "components": [{"type": "Label"}]},
    {"name": "Tab3", "components": [{"type": "PlainText"}]}]})");
  // Joins the names of a list and shows a gap as "-". Lua's `#` is not dependable on a table with
  // holes, so the case that expects a gap passes its count.
  Run(R"(function Names(list, count)
           local names = {}
           for i = 1, count or #list do names[i] = list[i] and list[i].name or "-" end
           return table.concat(names, ",")
         end)");
  // Without the deep flag a name is a path from the root, so 'Tab2' alone gives nil and 'Row/Tab2'
  // is found; with the flag it is a bare name, and the path fails instead. A shallow list of names
  // keeps their positions: {'Tab2', 'Tab1'} gives "-,Tab1". A deep one follows the order of the
  // tree and drops what is missing: Tab1, Tab9, Tab2 gives "Tab2,Tab1". Numbers stand for a prefix
  // and a range, so 'Tab', 1, 3 looks for Tab1 to Tab3.
  const std::pair<const char*, const char*> cases[] = {
      {"UIUtil.GetChildByName(window, 'Row/Tab2').name", "Tab2"},
      {"UIUtil.GetChildByName(window.transform, 'Tab2')", "nil"},
      {"UIUtil.GetChildByName(window, 'Label', 'Row/Tab2').name", "Tab2"},
      {"UIUtil.GetChildByName(window, 'Sprite', 'Tab1')", "nil"},
      {"UIUtil.GetChildByName(window, 'Label', 'Tab2', true).name", "Tab2"},
      {"UIUtil.GetChildByName(window, 'Label', 'Row/Tab2', true)", "nil"},
      {"Names(UIUtil.GetChildrenByName(window, 'Label', {'Tab2', 'Tab1'}), 2)", "-,Tab1"},
      {"Names(UIUtil.GetChildrenByName(window, 'Label', true, {'Tab1', 'Tab9', 'Tab2'}))", "Tab2,Tab1"},
      {"Names(UIUtil.GetChildrenByName(window, 'Label', 'Tab', 1, 1))", "Tab1"},
      {"Names(UIUtil.GetChildrenByName(window, 'Label', 'Tab', 1, 3, true))", "Tab2,Tab1"},
      {"Names(UIUtil.GetComponentsInChildren(window, 'Label'))", "Tab2,Tab1"},
      {"Names(UIUtil.GetComponentsInChildren(window, 'Label', true))", "Tab2,Tab1,Tab3"},
      {"Names(UIUtil.GetComponentsInChildren(window, 'Widget', true))", ""},
      {"Names(UIUtil.GetComponents(window, 'Label'))", ""},
      {"UIUtil.GetChildInComponents(UIUtil.GetComponentsInChildren(window, 'Label'), 'Tab1').name", "Tab1"},
      {"UIUtil.GetChildrenByName(window, 'Label', 'Tab', 3, 1)", "nil"}};
  for (const auto& [expression, expected] : cases) EXPECT_EQ(Show(expression), expected) << expression;
  // Exactly one error: the reversed range 3 to 1 logs it, while the searches that find nothing
  // stay silent. Taking it also empties the log for `TearDown`.
  EXPECT_THAT(TakeErrors(), ElementsAre("[UIUtil - GetChildrenByName] minIndex is upper than maxIndex."));
  // A nil root raises a script error that names the function, unlike a missing child, which is
  // just nil.
  EXPECT_THAT(ErrorOf("UIUtil.GetChildByName(nil, 'Row')"), HasSubstr("GetChildByName"));
}

// The first request for a Label on the empty window adds one, and a second request, made from the
// label itself, gives the same one back. GridLayout is not added on request, so it is nil until
// `AddComponent` has put it there.
TEST_F(UIUtilTest, GetComponentAddsOnlyWhatItsTableHas) {
  Open("{}");
  Run(R"(local label = UIUtil.GetComponent(window, "Label")
         assert(label and UIUtil.GetComponent(label, "Label") == label)
         assert(UIUtil.GetComponent(window, "GridLayout") == nil)
         assert(window:AddComponent("GridLayout") == UIUtil.GetComponent(window, "GridLayout")))");
}

TEST_F(UIUtilTest, EveryKeyOfTheComponentTableGivesItsComponent) {
  // The set drops duplicates, so this pins the number of distinct keys; it has to change together
  // with the table.
  EXPECT_EQ(std::set(UIUtil::componentTable().begin(), UIUtil::componentTable().end()).size(), 47);
  for (const std::string_view key : UIUtil::componentTable()) {
    const Ref<SceneObject> object = SceneObject::Create();
    object->SetActive(false);
    // The renderers' base class can only be found.
    if (key == "Renderer") object->AddComponent("MeshRenderer");
    // `IsA` rather than an exact match, since the component may be of a derived class, as the
    // MeshRenderer is for the key "Renderer". A key has to name a registered class, because the
    // result of `FindClass` is dereferenced.
    const Ref<Component> component = UIUtil::GetComponent(object, std::string(key));
    EXPECT_TRUE(component && component->GetClass().IsA(*reflect::FindClass(key))) << key;
  }
}

// The map leads from the old name to the present one, but it is consulted only while `isMaJiaBao`
// is set: the same request gives nil before and a UICircleTable after. The count of 1 shows that
// `GetComponents` translates the name too.
TEST_F(UIUtilTest, AReskinnedBuildFindsClassesByTheirOldNames) {
  ChangeClassName::changeClassNameMapDic["OldRing"] = "UICircleTable";
  Open("{}");
  EXPECT_EQ(Show("UIUtil.GetComponent(window, 'OldRing')"), "nil");
  config->isMaJiaBao = true;
  EXPECT_EQ(Show("UIUtil.GetComponent(window, 'OldRing').radius, #UIUtil.GetComponents(window, 'OldRing')"), "100.0 1");
}

// The template's position of 5 and scale of 2 are there to be overridden: `GetUI` puts the screen
// under the UI root at the origin with scale 1.
TEST_F(UIUtilTest, AScreenIsPooledOnlyWhenItsPanelAllowsIt) {
  Ship("GUI/Bag.template", R"({"position": [5, 5, 5], "scale": [2, 2, 2]})");
  const Ref<LuaPanel> bag = UIUtil::GetUI("Bag");
  EXPECT_EQ(bag->transform().parent(), &ui.root->transform());
  EXPECT_THAT(bag->transform().localPosition(), IsAt({}));
  EXPECT_THAT(bag->transform().localScale(), IsAt({1, 1, 1}));
  SetGlobal("bag", bag);
  // The delegate flips `canPool` at each recycling, and the flipped value is the one that counts.
  // The first recycling therefore turns it on and pools the panel; the second turns it off and
  // destroys it.
  Run(R"(bag:RegisterDelegate("OnRecycle", function() bag.canPool = not bag.canPool end)
         UIUtil.RecycleUI(bag))");
  // Gives a destruction the time to happen, so that getting the same panel back proves that it was
  // pooled.
  Step();
  EXPECT_EQ(UIUtil::GetUI("Bag"), bag);
  UIUtil::RecycleUI(bag);

  // With a null parent the object stays outside the UI root, whereas the script call below names
  // 'gui' and lands under UIRootMirv.
  const Ref<SceneObject> plain = UIUtil::GetUIQuorl("Bag", nullptr);
  EXPECT_FALSE(plain->transform().parent());
  UIUtil::RecycleUI(plain);
  Step();
  // A `Ref` tests as false once its object is destroyed, which takes until the step above.
  EXPECT_FALSE(bag || plain);
  EXPECT_EQ(Show("UIUtil.GetUIQuorl('gui', 'Bag').transform.parent.name, UIUtil.GetUI('None')"), "UIRootMirv nil");
  // Discards what the request for the absent 'None' has logged, so that `TearDown` finds an empty
  // log.
  TakeErrors();
}

// The blocking load lets go of the bundle at once and keeps just the texture, whose single
// reference `RecycleTexture` gives up. The texture is gone without a step in between.
TEST_F(UIUtilTest, TexturesHoldAReferenceUntilTheyAreRecycled) {
  Ship("Texture/Icon.png", Image::Filled(6, 4, {255, 0, 0}).EncodePng());
  const Ref<Texture2D> icon = UIUtil::GetTexture("Icon");
  EXPECT_EQ(icon->width(), 6);
  EXPECT_FALSE(AssetMgr::instance().GetAssetBundleFromCache("texture/icon"));
  UIUtil::RecycleTexture("Icon");
  EXPECT_FALSE(icon);

  // With a callback the same function returns nil and delivers later. The bundle then stays in the
  // cache until the `GetTextureAsync` below has delivered.
  Run(R"(assert(UIUtil.GetTexture("Icon", function(texture, ok) width = ok and texture.width end) == nil))");
  ASSERT_TRUE(Await("width", "6"));
  EXPECT_TRUE(AssetMgr::instance().GetAssetBundleFromCache("texture/icon"));
  Run(R"(UIUtil.GetTextureAsync("Icon", function(texture) height = texture.height end))");
  ASSERT_TRUE(Await("height", "4"));
  EXPECT_FALSE(AssetMgr::instance().GetAssetBundleFromCache("texture/icon"));
  // One reference for each of the two callback loads; the first load's was given back by the
  // recycling.
  EXPECT_EQ(References("texture/icon"), 2);
}

TEST_F(UIUtilTest, AScannerReadsTheQrTexture) {
  // The text holds characters outside ASCII, so the round trip also covers the encoding of the
  // content.
  const auto texture = Eval<Ref<Texture2D>>("UIUtil.GetQRCodeTex('https://example.com/邀请?id=42', 200, 160)");
  EXPECT_EQ(texture->width(), 200);
  EXPECT_EQ(ScanQrCode(texture->image()), "https://example.com/邀请?id=42");
  // 2^30 by 2^30 would be 2^60 pixels, which has to end as a script error.
  EXPECT_THAT(ErrorOf("UIUtil.GetQRCodeTex('a', 1 << 30, 1 << 30)"), testing::Not(IsEmpty()));
}

// A screen 1080 pixels high shown as 750 units makes 1.44 pixels a unit. The button's 144 and 72
// pixels become 100 and 50, the safe area's 2400 become 1666.7, rounded to 1667, and the full
// width of 2520 becomes 1750.
TEST_F(UIUtilTest, MeasuresTheScreenInUiUnits) {
  ui.root->scaling = UiRoot::Scaling::FixedHeight;
  ui.root->designHeight = 750;
  Screen::SetResolution(2520, 1080);
  Screen::SetSafeArea({120, 0, 2400, 1080});
  UiRoot::menuButton = {.width = 144, .left = 72};
  EXPECT_EQ(Show("UIUtil.GetWeChatMenuButton().width, UIUtil.GetWeChatMenuButton().left"), "100.0 50.0");
  EXPECT_EQ(UIUtil::QelmSize(), (Vector2{1667, 750}));
  EXPECT_EQ(UIUtil::GetResolution(), (Vector2{1750, 750}));
  EXPECT_FLOAT_EQ(UIUtil::GetScreenAspect(), 7.0f / 3);
  EXPECT_EQ(UIUtil::GetMainUICamera(), ui.events);

  // Without a root there is no scale, so the size falls back to the safe area in pixels, while
  // functions that need the root or its camera raise an error naming the path they looked for.
  DestroyImmediate(&ui.root->owner());
  EXPECT_EQ(UIUtil::QelmSize(), (Vector2{2400, 1080}));
  EXPECT_THAT(ErrorOf("UIUtil.GetMainUICamera()"), HasSubstr("UIRootMirv/Camera"));
  EXPECT_THAT(ErrorOf("UIUtil.ChangePosInUIRoot(Scene.instance, {})"), HasSubstr("UIRootMirv"));
  // A new root has to be picked up in place of the destroyed one. At 200 by 100 pixels and a
  // design height of 200, a pixel is 2 units, hence 400 by 200.
  const UiStage second(200, 100);
  second.root->designHeight = 200;
  EXPECT_EQ(UIUtil::QelmSize(), (Vector2{400, 200}));
}

// An orthographic size of 15 is half the height, so 30 world units fill 300 pixels, 10 to a unit.
// The hero at (5, 1) raised by 2 lands at (50, 30), and the null target after it leaves the plate
// there. The view is 40 units wide, so x = 10 lies at 10 / 40 + 0.5 = 0.75.
TEST_F(UIUtilTest, TakesPointsFromTheWorldIntoTheUi) {
  mainCamera->orthographic = true;
  mainCamera->orthographicSize = 15;
  const Ref<Transform> hero = &SceneObject::Create()->transform();
  hero->SetPosition({5, 1, 20});
  const Ref<SceneObject> plate = ui.AddObject(nullptr, {});
  UIUtil::WorldToUI(&plate->transform(), hero, 2);
  UIUtil::WorldToUI(&plate->transform(), nullptr, 2);
  EXPECT_THAT(plate->transform().localPosition(), IsAt({50, 30, 0}));
  EXPECT_THAT(UIUtil::WorldToView(10, 0, 20), IsAt({0.75f, 0.5f, 0}));
  plate->transform().SetLocalScale({2, 2, 2});
  // The offset goes through the plate's own scale: 50 + 2 * 1 = 52 and 30 + 2 * 2 = 34.
  EXPECT_THAT(UIUtil::ChangePosInUIRoot(plate, {1, 2, 0}), IsAt({52, 34, 0}));

  // Without a main camera a point comes back unchanged.
  DestroyImmediate(mainCamera);
  EXPECT_THAT(UIUtil::WorldToUI(1, 2, 3), IsAt({1, 2, 3}));
  EXPECT_THAT(UIUtil::WorldToView(1, 2, 3), IsAt({1, 2, 3}));
}

TEST_F(UIUtilTest, RefillsAGridAndScrollsItBack) {
  const Ref<Panel> window = ui.AddWindow(nullptr, {}, {100, 100});
  window->owner().AddComponent<ScrollView>();
  const Ref<GridLayout> grid = ui.Add<GridLayout>(window);
  grid->cellWidth = 100;
  const Ref<Widget> old = ui.AddBox(grid, {}, {100, 100});
  Step();
  // Scrolls the content away, so that `RestGrid` has something to undo.
  window->MoveContent({-40, 0});

  UIUtil::RemoveAllChildren(&grid->transform());
  Step();
  const Ref<Widget> first = ui.AddBox(nullptr, {7, 7}, {100, 100}), second = ui.AddBox(nullptr, {}, {100, 100});
  first->transform().SetLocalScale({3, 3, 3});
  UIUtil::AddChild(grid, first);
  UIUtil::AddChild(grid, second, 1, 2, 3);
  // Checked before `RestGrid`, which lets the grid place its children anew.
  EXPECT_THAT(second->transform().localPosition(), IsAt({1, 2, 3}));
  UIUtil::RestGrid(grid);
  Run("UIUtil.RestGrid(nil) UIUtil.RemoveAllChildren(nil)");
  Step();
  EXPECT_FALSE(old);
  EXPECT_EQ(first->panel(), window);
  // Proves two things at once: a scale of 3 left on the child would give 30, and a scroll offset
  // left on the panel would shift the result by -40.
  EXPECT_THAT(UIUtil::ChangePosInUIRoot(first, {10, 0, 0}), IsAt({10, 0, 0}));
}

TEST_F(UIUtilTest, AdjustsDepthsAnchorsAndTweens) {
  Open(R"({"components": [{"type": "Panel", "depth": -2}], "children": [
    {"name": "Off", "active": false, "components": [{"type": "Panel", "depth": -5}]},
    {"name": "Bar", "components": [{"type": "Widget", "leftAnchor": [0, 0], "rightAnchor": [1, 0]},
      {"type": "RotationTween", "from": [0, 0, 30]}]},
    {"name": "Tip", "components": [{"type": "Widget", "anchorUpdate": "OnEnable"},
      {"type": "PositionTween", "from": [4, 5, 0]}]}]})");
  // Returns the lowest and the highest depth after the shift, inactive panels included. The depths
  // are -5 and -2, yet the highest is reported as 0. Shifted by 10 they are 5 and 8, and an object
  // without panels gives 0 and 0.
  EXPECT_EQ(Show("UIUtil.ChangePanelDepth(window, 0)"), "-5 0");
  EXPECT_EQ(Show("UIUtil.ChangePanelDepth(window, 10)"), "5 8");
  EXPECT_EQ(Show("UIUtil.ChangePanelDepth(Scene.instance, 10)"), "0 0");

  const auto window = Eval<Ref<SceneObject>>("window");
  const auto bar = UIUtil::GetChildByName<Widget>(window, "Bar"), tip = UIUtil::GetChildByName<Widget>(window, "Tip");
  UIUtil::UpdateAnchorsAllChildren(window);
  EXPECT_EQ(bar->width(), 400);
  // Switches a widget between OnStart and EveryFrame, but leaves one set to OnEnable alone, as
  // `tip` shows after both calls.
  UIUtil::SetNodeAnchor(window, false);
  EXPECT_EQ(bar->anchorUpdate, AnchorUpdate::OnStart);
  UIUtil::SetNodeAnchor(window, true);
  EXPECT_EQ(bar->anchorUpdate, AnchorUpdate::EveryFrame);
  EXPECT_EQ(tip->anchorUpdate, AnchorUpdate::OnEnable);

  // Each widget has just one of the two tweens, so both calls also meet a widget without theirs. A
  // reset puts the widget at the tween's `from`.
  for (const Ref<Widget>& widget : {bar, tip}) {
    UIUtil::ReSetTweenPosition(widget);
    UIUtil::ReSetTweenRotation(widget);
  }
  EXPECT_THAT(tip->transform().localPosition(), IsAt({4, 5, 0}));
  EXPECT_THAT(bar->transform().localEulerAngles(), IsAt({0, 0, 30}));
}

TEST_F(UIUtilTest, AdjustHeightKeepsThePicturesAspect) {
  const auto size = [](const Ref<Widget>& widget, int width) {
    UIUtil::AdjustHeight(widget, width);
    return std::pair(widget->width(), widget->height());
  };
  const Ref<TextureWidget> picture = ui.Add<TextureWidget>();
  EXPECT_EQ(size(picture, 50), std::pair(100, 100));
  picture->SetMainTexture(New<Texture2D>(30, 20));
  EXPECT_EQ(size(picture, 100), std::pair(100, 66));
  EXPECT_EQ(size(picture, 0), std::pair(30, 20));

  const Ref<Sprite> sprite = ui.Add<Sprite>();
  sprite->SetAtlas(UiStage::MakeAtlas());
  EXPECT_EQ(size(sprite, 50), std::pair(100, 100));
  UIUtil::SetUISpriteName(sprite, "frame");
  EXPECT_EQ(size(sprite, -1), std::pair(24, 24));
  EXPECT_EQ(size(ui.Add<Label>(), 50), std::pair(100, 100));
  Run("UIUtil.AdjustHeight(nil, 5)");
}

TEST_F(UIUtilTest, OnlyTheEditorSavesTheRecordOfUsedAssets) {
  // On a system where a backslash is no separator, the "d:\\" name read below is a plain file name
  // in the current folder, so the test moves into its temporary folder first.
  std::filesystem::current_path(folder.path());
  Run("UIUtil.OnOpenUI('Bag') UIUtil.OnOpenUI('Chat')");
  auto& levels = AssetMgr::instance().useLevelAssets;
  levels["gui/b"] = 20;
  levels["gui/c"] = 3;
  levels["gui/a"] = 20;
  UIUtil::SaveRecordResource();
  EXPECT_FALSE(files::Exists(folder / "app/splitLevResource.txt"));

  BehaveAs(Platform::Editor);
  UIUtil::SaveRecordResource();
  // Assets are grouped by level, and within a level they keep the order of entry: gui/b before
  // gui/a.
  EXPECT_EQ(folder.Read("app/splitLevResource.txt"), R"({"20":["gui/b","gui/a"],"3":["gui/c"]})");
  EXPECT_EQ(files::ReadText("d:\\splitResource.txt"), "\nBag\nChat");
}

}  // namespace
}  // namespace kelt::test
