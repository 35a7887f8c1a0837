/*
 * Dresses a knight in skinned parts, plays clips on him and checks the outcome by pixels, material
 * names and reference counts. The fixture writes its own assets, then a script builds the
 * character and leaves it in the globals `hero` and `object`, which the tests drive from script
 * and C++ alike. Clips and materials can arrive in a later frame, so tests with asynchronous
 * requests wait with StepUntil before they look.
 */
#include "render/character/avtar.h"

#include "platform/animation/animator.h"
#include "platform/base/byte_writer.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/gltf/gltf_importer.h"
#include "platform/reflect/class.h"
#include "render/render_test.h"
#include "support/ui_stage.h"
#include "support/vectors.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A square of side 2 that faces the flat camera, and hangs on the second of its two bones.
constexpr std::string_view kPart = R"({
  "asset": {"version": "2.0"},
  "nodes": [{"name": "Skin", "mesh": 0, "skin": 0}, {"name": "FIRST"}, {"name": "SECOND"}],
  "skins": [{"joints": [1, 2]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}, "mode": 6, "material": 0}]}],
  "materials": [{"name": "PART_cloth", "pbrMetallicRoughness": {"baseColorFactor": [COLOR, 1]},
                 "extensions": {"KHR_materials_unlit": {}}}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"},
    {"bufferView": 0, "byteOffset": 48, "componentType": 5121, "count": 4, "type": "VEC4"},
    {"bufferView": 0, "byteOffset": 64, "componentType": 5121, "normalized": true, "count": 4, "type": "VEC4"}],
  "bufferViews": [{"buffer": 0, "byteLength": 80}],
  "buffers": [{"uri": "square.bin", "byteLength": 80}]
})";

// Fills the 80 bytes that kPart's accessors divide: 48 of positions, 16 of joints, 16 of weights.
// In little-endian order the word 1 gives the joints 1, 0, 0, 0 and 255 the weights 1, 0, 0, 0, so
// each corner hangs wholly on the second joint.
Bytes SquareBuffer() {
  ByteWriter buffer;
  for (const float value : {-1, -1, 0, -1, 1, 0, 1, 1, 0, 1, -1, 0}) buffer.Write<float>(value);
  for (const uint32_t word : {1, 1, 1, 1, 255, 255, 255, 255}) buffer.Write<uint32_t>(word);
  return buffer.Take();
}

constexpr std::string_view kRaise = "animations/knight/animation/raise";

// The bone "Left" stands at x = -3 and "Right" at x = 3. The clip "raise" lifts "Left" by 3 in a second.
class AvtarTest : public RenderTest {
 protected:
  // The parts list their bones in opposite orders: joint 1 is "Left" for the body and "Right" for
  // the hair. A combined mesh that kept the parts' own indices would put both squares on one bone.
  AvtarTest() {
    InstallGltfImporter();
    project.Write("Assets/Res/Roles/square.bin", SquareBuffer());
    PackagePart("Body", "Right", "Left", "1, 0, 0");
    PackagePart("Hair", "Left", "Right", "0, 1, 0");
    Package("Roles/Knight.template", R"({"components": [{"type": "Animator"}], "children": [
      {"name": "Left", "position": [-3, 0, 0]}, {"name": "Right", "position": [3, 0, 0], "active": false}]})");
    Package("Animations/knight/Knight.controller",
            R"({"states": [{"name": "stand"}, {"name": "raise"}, {"name": "sink"}, {"name": "late"}]})");
    // The controller has a state "late", but no clip is written for it here; one test relies on
    // that clip being missing at first.
    PackageClip("raise", 3);
    PackageClip("sink", -3);
    Run(R"(
      function Wear(avtar, part) avtar:ChangeSkinnedMesh(part:lower(), Resourcer.GetMirv("Roles", part), true) end
      function Knight()
        local object = Resourcer.Get("Roles", "Knight")
        local avtar, animator = UIUtil.GetComponent(object, "Avtar"), object:GetComponent("Animator")
        avtar:SetMeshUpdateWhenOffscreen(true)
        Wear(avtar, "Body")
        Wear(avtar, "Hair")
        Avtar.SetAnimatorController(animator, "Animations/knight/Knight")
        avtar:SetAnimation(animator, "knight")
        return avtar, object
      end
      hero, object = Knight())");
    hero = Eval<Ref<Avtar>>("hero");
    renderer = hero->GetComponent<SkinnedMeshRenderer>();
  }

  void PackagePart(const std::string& name, std::string_view first, std::string_view second, std::string_view color) {
    std::string text(kPart);
    for (const auto& [mark, value] :
         {std::pair{"FIRST", first}, {"SECOND", second}, {"COLOR", color}, {"PART", name}}) {
      text = text::ReplaceAll(text, mark, value);
    }
    Package("Roles/" + name + ".gltf", text);
  }

  void PackageClip(const std::string& name, int height) {
    Package("Animations/knight/Animation/" + name + ".anim",
            fmt::format(R"({{"tracks": [{{"path": "Left", "property": "localPosition",
                                          "keys": [[0, [-3, 0, 0]], [1, [-3, {}, 0]]]}}]}})",
                        height));
  }

  // Ten pixels make a unit and the world's origin is at pixel (80, 50), so the square around (-3,
  // 3) is the Rect {40, 70, 20, 20}.
  static Rect SquareAt(float x, float y) { return {70 + 10 * x, 40 + 10 * y, 20, 20}; }
  std::string state() const { return hero->GetComponent<Animator>()->currentState(); }

  std::vector<std::string> MaterialNames() const {
    std::vector<std::string> names;
    for (const Ref<Material>& material : renderer->sharedMaterials()) {
      names.push_back(text::ReplaceAll(material->name(), " (Instance)", ""));
    }
    return names;
  }

  Ref<Avtar> hero;
  Ref<SkinnedMeshRenderer> renderer;
};

TEST_F(AvtarTest, PartsWithDifferentBoneOrdersTakeThePoseOfALoadedClip) {
  EXPECT_EQ(FindPixels(NextPicture(), Color::Red()), SquareAt(-3, 0));
  Run("assert(hero:PlayAnimation('raise'))");
  StepSeconds(1.5);

  const Image picture = Keep(NextPicture());
  EXPECT_EQ(FindPixels(picture, Color::Red()), SquareAt(-3, 3));
  EXPECT_EQ(FindPixels(picture, Color::Green()), SquareAt(3, 0));
  EXPECT_GT(hero->GetAnimationNormalizedTime(), 1);

  const Ref<Mesh> combined = renderer->sharedMesh(), baked = New<Mesh>();
  hero->BakeCombinedMeshWithSkmrInfos(*renderer, *baked);
  EXPECT_EQ(baked->subMeshCount(), 1);
  // Red spans x -4 to -2 and y 2 to 4, green x 2 to 4 and y -1 to 1: together 8 by 5. With "Left"
  // unraised the height would be 2, so the bake has used the current pose.
  EXPECT_THAT(baked->bounds().size, IsAt({8, 5, 0}));
  EXPECT_EQ(renderer->sharedMesh(), combined);
  Run(R"(local box = Avtar.InitBoxCollider(object, object:GetComponent("Renderer"))
         assert(box and box == Avtar.InitBoxCollider(object, object:GetComponent("Renderer"))))");
}

TEST_F(AvtarTest, ASkinnedCharacterCastsItsPoseAndShowsInAPortrait) {
  // The order of the names counts: the portrait camera's cullingMask of 512 is bit 9, which has to
  // be the layer of "UIModel".
  Layers::custom = {"Hero", "UIModel"};
  const Ref<MeshRenderer> wall = MakeShape(Mesh::Quad(), New<Material>("GameX/Scenery"), {0, 0, 3}, 20);
  Run(R"(RoleUtil.ChangeShader(object, "", "GameX/Hero", true)
         Util.RecursiveSetLayer(object, Layers.NameToLayer("Hero"))
         Avtar.ChangeShader(object, "x")
         hero:PlayAnimation("raise")
         local sun = SceneObject.New("Sun")
         sun:AddComponent("Light").transform.eulerAngles = Vector3.New(45, 0, 0)
         sun.tag = "MainLight"
         local eye = SceneObject.New("Shadow")
         eye:AddComponent("Camera").depth = -10
         local shadow = UIUtil.GetComponent(eye, "SceneShadowMapCamera")
         shadow.followTarget, shadow.shadowOn = object, true)");
  Step(5, 0.3);
  const Image picture = Keep(NextPicture(), "shadow");
  // The light falls at 45 degrees, so over the 3 units to the wall a shadow drops by 3. The raised
  // square at y = 3 darkens the wall at y = 0; unraised it would darken y = -3, which must stay
  // bright.
  EXPECT_LT(ColorAtPoint(picture, camera, {-3, 0, 0}).g, 0.4f);
  EXPECT_GT(ColorAtPoint(picture, camera, {-3, -3, 0}).g, 0.7f);

  camera->SetEnabled(false);
  const UiStage ui;
  Package("GUI/Portrait.template",
          R"({"layer": "UI", "components": [{"type": "TextureWidget", "width": 900, "height": 600}],
    "children": [{"name": "Camera", "components": [
      {"type": "Camera", "depth": -5, "cullingMask": 512, "backgroundColor": "#00000000", "fieldOfView": 30},
      {"type": "UITextureCamera"}]}]})");
  SetGlobal("eye", Resourcer::Get("GUI", "Portrait", &ui.root->transform())->transform().Find("Camera"));
  Run(R"(Util.RecursiveSetLayer(object, Layers.NameToLayer("UIModel"))
         Avtar.ChangeShader(object, "ui")
         object.transform.position = eye.position + Vector3.New(0, -1, 15)
         object.transform:SetParent(eye, true))");
  const Image portrait = Keep(NextPicture(), "portrait");
  // The sample points lie 180 by 90 pixels apart and the squares' centres 6 by 3 units, which
  // makes 30 pixels to a unit, with the left square still raised.
  EXPECT_GT(ColorAt(portrait, {110, 210}).r, 0.8f);
  EXPECT_GT(ColorAt(portrait, {290, 120}).g, 0.8f);
}

TEST_F(AvtarTest, AnUnknownBoneFollowsTheRootAndShiftsNoOther) {
  PackagePart("Cape", "Left", "Missing", "0, 0, 1");
  // The body is put on again after the cape, so an index shifted by the unknown bone would move
  // the red square away from x = -3.
  Run("Wear(hero, 'Cape') Wear(hero, 'Body')");
  const Image picture = NextPicture();
  EXPECT_EQ(FindPixels(picture, Color::Blue()), SquareAt(0, 0));
  EXPECT_EQ(FindPixels(picture, Color::Red()), SquareAt(-3, 0));
}

TEST_F(AvtarTest, PartsComeOffBySubstringAndTheLastIsUsedAsItIs) {
  const Ref<Mesh> combined = renderer->sharedMesh();
  // A source without a skinned renderer is refused with an error, and the hair already worn under
  // that name stays.
  Run("hero:ChangeSkinnedMesh('hair', SceneObject.New('Bald'), true)");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no skinned renderer")));
  EXPECT_THAT(MaterialNames(), ElementsAre("Body_cloth", "Hair_cloth"));

  // The name 'hair' is contained in 'hair2' too, so one removal takes off both parts.
  Run("hero:ChangeSkinnedMesh('hair2', Resourcer.GetMirv('Roles', 'Hair'), false) hero:RemoveSkinMeshInfo('hair', "
      "true)");
  Step();
  EXPECT_THAT(MaterialNames(), ElementsAre("Body_cloth"));
  EXPECT_FALSE(combined);
  const Ref<Mesh> own = renderer->sharedMesh();
  // With a single part left nothing is combined and the renderer shows the part's own mesh.
  // Destroying the character must spare that mesh, whereas the combined one above had to go.
  EXPECT_EQ(own, hero->GetSkinMeshInfo("Skin_body_0").at(0).mesh);
  DestroyImmediate(hero);
  Step();
  EXPECT_TRUE(own);
}

TEST_F(AvtarTest, APartBringsAllItsMaterialsAndItsFurtherRenderers) {
  const Ref<SceneObject> part = Instantiate(Resourcer::GetMirv("Roles", "Body"));
  const Ref<SkinnedMeshRenderer> main = part->GetComponentInChildren<SkinnedMeshRenderer>();
  const std::vector<uint32_t> square = main->sharedMesh()->data().subMeshes.front();
  // Edit() on the shared mesh would reach its other users, so this instance gets a copy first. The
  // square's six indices are then cut into two submeshes of one triangle each.
  main->SetSharedMesh(New<Mesh>(main->sharedMesh()->data()));
  main->sharedMesh()->Edit().subMeshes = {{square.begin(), square.begin() + 3}, {square.begin() + 3, square.end()}};
  main->SetSharedMaterials({MakeMaterial(Color::Blue()), MakeMaterial(Color::White())});
  Instantiate(Resourcer::GetMirv("Roles", "Hair"), &part->transform());

  hero->RemoveSkinMeshInfo("", false);
  hero->ChangeSkinnedMesh("armour", *part, true);
  // Hidden, so that the pixels counted are the hero's and not the source's.
  part->SetActive(false);
  const Image picture = NextPicture();
  // A square covers 20 * 20 = 400 pixels and each triangle half of them; the tolerance allows for
  // the shared diagonal.
  EXPECT_NEAR(CountPixels(picture, Color::Blue()), 200, 10);
  EXPECT_NEAR(CountPixels(picture, Color::White()), 200, 10);
  EXPECT_EQ(hero->GetSkinMeshInfo("_others_").size(), 1u);
}

TEST_F(AvtarTest, AClipOutlivesTheFirstOfItsCharactersAndGoesWithTheLast) {
  Run(R"(other, otherObject = Knight()
         hero:PlayAnimation("raise")
         other:PlayAnimationAsyn("raise", 0, "", function(clip) answered = clip.length end)
         assert(answered == 1, "a loaded clip answers inside the request")
         other:LoadAnimationAsyn("raise", 0, "", function() answered = 2 end)
         assert(answered == 2))");
  // Three requests were made but the count is 2, one for each character: the second request of
  // `other` adds nothing.
  EXPECT_EQ(Avtar::ClipCount("knight", "raise"), 2);

  // Both knights stand in the same place, so the red square seen after this is the survivor's,
  // still posed by the shared clip.
  Run("object:Destroy()");
  StepSeconds(1.5);
  EXPECT_EQ(FindPixels(Keep(NextPicture()), Color::Red()), SquareAt(-3, 3));
  EXPECT_EQ(ReferencesTo(kRaise), 1);

  Run("otherObject:Destroy()");
  Step();
  EXPECT_EQ(Avtar::ClipCount("knight", "raise"), 0);
  EXPECT_EQ(ReferencesTo(kRaise), 0);
}

TEST_F(AvtarTest, OnlyTheClipAskedForLastPlaysAndARepeatedRequestIsDropped) {
  Run(R"(calls = ""
         for _, name in ipairs{"sink", "raise", "raise"} do
           hero:PlayAnimationAsyn(name, 0.2, "", function() calls = calls .. name end)
         end)");
  // Waits for the overtaken clip as well, so that a callback for "sink" would have had its chance
  // to come. A single "raise" in `calls` shows that the first request was overtaken and the third
  // dropped as a repeat.
  ASSERT_TRUE(StepUntil([] { return Avtar::ClipCount("knight", "sink") + Avtar::ClipCount("knight", "raise") == 2; }));
  EXPECT_EQ(Eval<std::string>("calls"), "raise");
  EXPECT_EQ(state(), "raise");
  EXPECT_TRUE(hero->PlayAnimationMix("sink", 0.5f));
  EXPECT_TRUE(hero->GetComponent<Animator>()->isFading());
}

TEST_F(AvtarTest, AMissingClipFailsLoadsTheDefaultAndCanBeAskedForAgain) {
  EXPECT_FALSE(hero->PlayAnimation("nothing"));
  EXPECT_FALSE(hero->PlayAnimationMix("nothing", 0.1f));
  hero->PlayAnimationAsyn("late", 0, "sink", nullptr);
  ASSERT_TRUE(StepUntil([] { return Avtar::ClipCount("knight", "sink") == 1; }));
  // The fallback has been loaded but not played, so the state is unchanged.
  EXPECT_EQ(state(), "stand");

  PackageClip("late", 1);
  // The manager remembers files it did not find; unless that memory is cleared, the clip just
  // written would stay missing.
  AssetMgr::instance().ClearNotExistFiles();
  hero->PlayAnimationAsyn("late", 0, "", nullptr);
  EXPECT_TRUE(StepUntil([&] { return state() == "late"; }));

  // Empties the log of the failures above, so that the next check sees just the message that
  // SetAnimation has to be called first.
  TakeErrors();
  EXPECT_FALSE(SceneObject::Create()->AddComponent<Avtar>()->PlayAnimation("raise"));
  EXPECT_THAT(TakeErrors(), ElementsAre("需要先调用SetAnimation设置动画控制器"));
}

TEST_F(AvtarTest, AClipThatArrivesForADestroyedCharacterIsGivenBackUnharmed) {
  // The hero's callback is the script's `error`, which would raise if the clip were still
  // delivered to him.
  Run(R"(other = Knight()
         hero:PlayAnimationAsyn("raise", 0, "", error)
         other:PlayAnimationAsyn("raise", 0, "", function(arrived) clip = arrived end))");
  DestroyImmediate(&hero->owner());
  ASSERT_TRUE(StepUntil([&] { return Eval<bool>("clip ~= nil"); }));
  Step(2);
  EXPECT_FALSE(Eval<bool>("IsNull(clip)"));
  EXPECT_EQ(ReferencesTo(kRaise), 1);
}

TEST_F(AvtarTest, AnInactiveCharacterPlaysOnceItIsEnabled) {
  // The handlers are set after the first enabling, so the events begin with "off". While the
  // object is inactive PlayAnimation accepts the clip and the normalized time is -1; the state is
  // reached on enabling, without a further step.
  Run(R"(events = ""
         hero.onEnable = function() events = events .. "on " end
         hero.onDisable = function() events = events .. "off " end
         object:SetActive(false)
         assert(hero:PlayAnimation("sink") and hero:GetAnimationNormalizedTime() == -1)
         object:SetActive(true))");
  EXPECT_EQ(state(), "sink");
  EXPECT_EQ(Eval<std::string>("events"), "off on ");
}

TEST_F(AvtarTest, AnExtraMaterialIsHeldForAsLongAsItIsInUse) {
  for (const char* name : {"Glow", "Ice"}) {
    Package(fmt::format("Mirvs/Materials/{}.material", name), R"({"shader": "Kelt/Unlit"})");
  }
  const auto wear = [&](const std::string& name) {
    hero->AddExtraMat(name);
    return StepUntil([&] { return MaterialNames().back() == name; });
  };
  ASSERT_TRUE(wear("Glow"));
  ASSERT_TRUE(wear("Glow"));
  hero->AddExtraMat("");
  // The extra material follows the first one, and the hair's no longer shows. Asking twice for
  // "Glow" has given neither a second entry nor a second reference.
  EXPECT_THAT(MaterialNames(), ElementsAre("Body_cloth", "Glow"));
  EXPECT_EQ(ReferencesTo("mirvs/materials/glow"), 1);
  ASSERT_TRUE(wear("Ice"));
  EXPECT_EQ(ReferencesTo("mirvs/materials/glow"), 0);

  hero->RemoveMatByName("Fire|Ice");
  EXPECT_THAT(MaterialNames(), ElementsAre("Body_cloth"));
  hero->RemoveMatByName("");
  EXPECT_THAT(MaterialNames(), ElementsAre());
  // Disabling brings back the first material and "Ice", although both had been taken off the
  // renderer. That is why the reference to "Ice" must outlast its removal.
  hero->SetEnabled(false);
  EXPECT_THAT(MaterialNames(), ElementsAre("Body_cloth", "Ice"));
  EXPECT_EQ(ReferencesTo("mirvs/materials/ice"), 1);

  // The character goes while "Glow" may still be loading, and the finished load must leave no
  // reference behind.
  hero->AddExtraMat("Glow");
  DestroyImmediate(hero);
  ASSERT_TRUE(StepUntil([] { return !AssetMgr::instance().CheckLoading("mirvs/materials/glow"); }));
  EXPECT_EQ(ReferencesTo("mirvs/materials/ice") + ReferencesTo("mirvs/materials/glow"), 0);
}

TEST_F(AvtarTest, ClearingReleasesRegisteredControllersExceptThoseThatStay) {
  // Puts one controller under "knight" and one under "m_d_c_00" straight into the member by
  // reflection. Clear() must destroy the first, keep the second and give back the clip that
  // GetAnim took.
  reflect::ClassOf<Avtar>().FindMember("_allControllers")->Set({}, Run(R"(
    Resourcer.GetAnim("knight", "raise", "")
    goes, stays = OverrideController.New(), OverrideController.New()
    return {knight = {raise = goes}, m_d_c_00 = {raise = stays}})"));
  Run("Avtar.Clear()");
  Step();
  Run("assert(IsNull(goes) and not IsNull(stays))");
  EXPECT_EQ(ReferencesTo(kRaise), 0);
}

TEST_F(AvtarTest, RoleUtilCombinesTwoRenderersOrMoreAndFillsSlots) {
  // A lone renderer gives nil and still empties the list, so the body and hair added next make 4 +
  // 4 = 8 vertices, not 12. A successful combine keeps the list: one more hair gives 12 vertices
  // and three materials.
  Run(R"(
    local function Add(part)
      RoleUtil.AddSkinnedMeshRenderer2List("7", Resourcer.Get("Roles", part):GetComponentInChildren("Renderer"))
    end
    local model = Resourcer.Get("Roles", "Knight")
    Add("Body")
    assert(RoleUtil.CombineModelMesh(model, "7") == nil)
    Add("Body")
    Add("Hair")
    assert(RoleUtil.CombineModelMesh(model, "7").vertexCount == 8, "the single renderer is forgotten")
    Add("Hair")
    assert(RoleUtil.CombineModelMesh(model, "7").vertexCount == 12)
    assert(#model:GetComponent("Renderer").sharedMaterials == 3)

    local animator, clip = model:GetComponent("Animator"), Resourcer.GetAnim("knight", "raise", "")
    Avtar.SetAnimatorController(animator, "Animations/knight/Knight")
    RoleUtil.AddController(animator)
    RoleUtil.AddAnimClip2Controller(animator, clip, "stand")
    assert(animator.controller:GetClip("stand") == clip)
    RoleUtil.RemoveAnimClip4Controller(animator, "stand")
    assert(animator.controller:GetClip("stand") == nil))");
}

}  // namespace
}  // namespace kelt::test
