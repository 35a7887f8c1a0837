/*
 * Tests effects placed in a UI: their draw order against widgets and panels, their clipping at a
 * scrolling panel's edge, and script helpers that fade, tint, scale, time and play them. Fixtures
 * build on one another: the base supplies the stage and a red square, and the derived ones add
 * panels, a clipped window or a particle system. Many checks draw a frame and count or locate red
 * pixels, others read render queues, property blocks or sizes. Scripts reach the object under test
 * through the global effect.
 */
#include "platform/animation/animator.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/gfx/renderers/trail_renderer.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/particles/particle_renderer.h"
#include "platform/particles/particle_system.h"
#include "render/render_test.h"
#include "render/ui/effect_ui_depth.h"
#include "render/ui/effect_ui_depth_anchor.h"
#include "support/ui_stage.h"
#include "support/vectors.h"
#include "ui/ui_util.h"
#include "ui/widgets/lua_asyn_phalanx.h"
#include "ui/widgets/particle_system_clipper.h"
#include "ui/widgets/ui_texture_uv_move.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A UI of 400 by 300 pixels, and the sample's shaders.
class UiEffectTest : public RenderTest {
 protected:
  // The scene's own camera is turned off, so the pictures show what the UI's camera draws.
  UiEffectTest() { camera->SetEnabled(false); }

  /// A red square, `size` units wide, and the script global "effect".
  Ref<MeshRenderer> AddEffect(const Ref<Component>& parent, float size = 100) {
    const Ref<MeshRenderer> square = MakeShape(Mesh::Quad(), RedMaterial(), {}, size);
    // Passing false keeps the local transform, so the size counts in the parent's units and 100
    // covers 100 pixels. The layer is not inherited from the parent and is set separately.
    square->transform().SetParent(&parent->transform(), false);
    square->owner().SetLayer(ui.root->owner().layer());
    SetGlobal("effect", Ref(&square->owner()));
    return square;
  }
  // Each call makes a new material, so a queue or tint written to one effect cannot show up in
  // another by sharing.
  static Ref<Material> RedMaterial() {
    const Ref<Material> material = New<Material>(Resourcer::GetShader("Effect/Particle"));
    material->SetColor("_TintColor", Color::Red());
    return material;
  }
  static int QueueOf(const Ref<Renderer>& renderer) { return renderer->sharedMaterial()->renderQueue(); }

  UiStage ui;
};

/// A blue card in one panel, and a green one that overlaps it in the next.
class EffectOrderTest : public UiEffectTest {
 protected:
  EffectOrderTest() {
    SetGlobal("card", card);
    SetGlobal("front", front);
  }
  Ref<Panel> AddPanel(int depth) {
    const Ref<Panel> panel = ui.Add<Panel>();
    panel->depth = depth;
    return panel;
  }

  // Members are built in this order, after the base with its stage: each panel must exist before
  // the box that is put into it, and the constructor body then hands finished objects to the
  // scripts.
  Ref<Panel> back = AddPanel(1), front = AddPanel(2);
  Ref<TextureWidget> card = ui.AddBox(back, {}, {160, 160}, Color::Blue());
  Ref<TextureWidget> cover = ui.AddBox(front, {80, 0}, {160, 60}, Color::Green());
};

TEST_F(EffectOrderTest, AnAnchoredEffectDrawsOverItsWidgetAndUnderTheNextPanel) {
  const Ref<MeshRenderer> effect = AddEffect(card);
  EXPECT_EQ(CountPixels(NextPicture(), Color::Red()), 0);
  Run("UIUtil.AddEffectAnchor(effect, 1)");
  // The square reaches from -50 to 50 both ways, and the green cover from 0 to 160 across and -30
  // to 30 in height. They overlap in 50 by 60 pixels, where the cover must win.
  EXPECT_EQ(CountPixels(Keep(NextPicture()), Color::Red()), 100 * 100 - 50 * 60);

  // Depth 3 lifts the card's panel above the front one at 2. The anchored effect moves up with it,
  // and the whole square shows.
  back->depth = 3;
  EXPECT_EQ(CountPixels(NextPicture(), Color::Red()), 100 * 100);
  effect->material()->SetRenderQueue(1234);
  Step(2);
  EXPECT_EQ(QueueOf(effect), 1234) << "only a change of the widget's queue is written";
}

TEST_F(EffectOrderTest, AnAnchorGivenAPanelFollowsAtOnceAndOnlyWhileEnabled) {
  const Ref<MeshRenderer> effect = AddEffect(card);
  // Two materials, because the anchor has to write the queue to each of them and not just the
  // first.
  effect->SetSharedMaterials({RedMaterial(), RedMaterial()});
  UIUtil::AddEffectAnchor(&effect->owner(), cover, 2, front);
  Step();
  const int queue = cover->drawCall()->renderQueue() + 2;
  EXPECT_EQ(effect->sharedMaterials()[1]->renderQueue(), queue);

  effect->owner().SetActive(false);
  // A panel of depth 0 sorts below the others and moves their queues up by one gap. The inactive
  // effect must not follow until it is active again.
  AddPanel(0);
  Step();
  EXPECT_EQ(QueueOf(effect), queue);
  effect->owner().SetActive(true);
  Step();
  EXPECT_EQ(QueueOf(effect), queue + Panel::kRenderQueueGap);

  // Without a parent, and with a null panel passed, the anchor has no panel to go by and the queue
  // keeps its last value.
  effect->transform().SetParent(nullptr);
  UIUtil::AddEffectAnchor(&effect->owner(), card, 1, nullptr);
  Step(2);
  EXPECT_EQ(QueueOf(effect), queue + Panel::kRenderQueueGap) << "it lies under no panel";
}

TEST_F(EffectOrderTest, TheOlderVariantWaitsForADrawCallAndWritesOncePerEnabling) {
  const Ref<MeshRenderer> effect = AddEffect(back);
  const Ref<EffectUIDepth> depth = effect->owner().AddComponent<EffectUIDepth>();
  // No frame has run so far, so the component has to wait through the steps below until the card
  // has a draw call to count from.
  depth->target = card;
  Step(2);
  const int queue = card->drawCall()->renderQueue() + 1;
  // The card's queue changes here, but this component has already written once and does not
  // follow. Disabling and enabling it makes it write again.
  back->depth = 3;
  Step(2);
  EXPECT_EQ(QueueOf(effect), queue);
  depth->SetEnabled(false);
  depth->SetEnabled(true);
  Step();
  EXPECT_EQ(QueueOf(effect), card->drawCall()->renderQueue() + 1);
}

// The same call is made before and after the first frame, since the base it counts from depends on
// whether the card has been drawn. With nil the offset alone is the queue, and a number in place
// of the widget is taken as it stands.
TEST_F(EffectOrderTest, AFixedOrderCountsFromTheWidgetOrItsPanel) {
  const Ref<MeshRenderer> effect = AddEffect(card);
  const auto queueAfter = [&](const char* call) {
    Run(call);
    return QueueOf(effect);
  };
  EXPECT_EQ(queueAfter("UIUtil.SetEffectOrder(effect, card)"), 3001);
  Step();
  EXPECT_EQ(queueAfter("UIUtil.SetEffectOrder(effect, card, 3)"), 3008);
  EXPECT_EQ(queueAfter("UIUtil.SetEffectOrder(effect, nil, 3)"), 3);
  EXPECT_EQ(queueAfter("UIUtil.SetEffectOrder(effect, 3500)"), 3500);
  EXPECT_EQ(queueAfter("UIUtil.SetEffectByGo(effect)"), 4001);
}

TEST_F(EffectOrderTest, LoadedEffectsAreAnchoredExceptByThePlainAsynchronousForm) {
  Package("Effect/UIEffect/Glow.template", "{}");
  // Four ways to load: at once, with a callback through GetUIEffect, asynchronously with a place
  // and scale, and for an effect that does not exist. The last must still call back, with nil, or
  // a waiting script would never go on.
  Run(R"(got = {now = UIUtil.GetUIEffect("Glow", card.transform, card)}
         assert(UIUtil.GetUIEffect("Glow", card.transform, card, 2, function(go) got.plain = go end) == nil)
         UIUtil.GetUIEffectAsync("Glow", card.transform, card, 3, function(go) got.placed = go end, 4, 5, 6)
         UIUtil.GetUIEffectAsync("Absent", card.transform, card, 1, function(go) got.failed = go == nil end))");
  ASSERT_TRUE(StepUntil([&] { return Eval<bool>("(got.plain and got.placed and got.failed) == true"); }));
  // Takes the errors logged so far, which the absent effect brings about.
  TakeErrors();
  // The plain callback form sets the parent but adds no anchor. After the recycling, the next
  // request gets the same object back before the call returns, with -1 as the result, and its
  // scale of 6 has been reset to 1.
  Run(R"(local function Anchor(go) return go:GetComponent("EffectUIDepthAnchor") end
         assert(Anchor(got.now).offset == 1 and Anchor(got.now).target == card)
         assert(Anchor(got.plain) == nil and got.plain.transform.parent == card.transform)
         assert(Anchor(got.placed).offset == 3)
         assert(got.placed.transform.localPosition == Vector3.New(4, 5, 0) and got.placed.transform.localScale.z == 6)
         Resourcer.Recycle(got.placed)
         local pooled
         assert(UIUtil.GetUIEffectAsync("Glow", card.transform, card, 1, function(go) pooled = go end) == -1)
         assert(pooled == got.placed and pooled.transform.localScale.z == 1))");
}

/// An effect far larger than the scrolling panel that it lies in.
class ClipperTest : public UiEffectTest {
 protected:
  // The clipper acts on soft panels, while a window from AddWindow clips hard until told
  // otherwise.
  ClipperTest() { window->clipping = Panel::Clipping::Soft; }

  // Draws a new frame with each call, so a change made just before it is already taken into
  // account.
  static std::optional<Rect> Shown() { return FindPixels(NextPicture(), Color::Red()); }

  // The window's centre is 40 right of and 20 above the screen's, at (240, 170). Less half of 120
  // by 80, this puts its corner at (180, 130).
  static constexpr Rect kScreen = {0, 0, 400, 300}, kWindow = {180, 130, 120, 80};

  Ref<Panel> window = ui.AddWindow(nullptr, {40, 20}, {120, 80});
  // At 1000 units the square covers the whole screen, so the red that is left outlines the clip
  // region.
  Ref<MeshRenderer> effect = AddEffect(window, 1000);
};

TEST_F(ClipperTest, ParticlesInAScrollingPanelAreCutAtItsEdge) {
  // The large square is hidden, so that red stands for the single particle below.
  effect->SetEnabled(false);
  ui.root->transform().SetPosition({0, 50, 0});
  const Ref<ParticleSystem> system = ui.Add<ParticleSystem>(window);
  system->owner().SetLayer(ui.root->owner().layer());
  system->scalingMode = ParticleScalingMode::Hierarchy;
  system->emissionEnabled = false;
  // Emission is off and this particle lives for 99 seconds, so it stays alone for the whole test.
  // Hierarchy scaling lets its size of 100 count in UI units.
  system->SetParticles({{.startSize3D = {100, 100, 100}, .startLifetime = 99, .remainingLifetime = 99}});
  system->owner().GetOrAddComponent<ParticleRenderer>()->SetSharedMaterial(RedMaterial());
  EXPECT_EQ(Shown(), (Rect{190, 120, 100, 100}));

  UIUtil::GetComponent(system, "ParticleSystemClipper");
  // The particle reaches from 120 to 220 in height and is cut to 130 to 210. Across, 190 to 290
  // lies within the window and stays whole.
  EXPECT_EQ(Shown(), (Rect{190, 130, 100, 80}));
  window->MoveContent({50, 0});
  EXPECT_EQ(Shown(), (Rect{240, 130, 60, 80}));
  Keep(Screen::Capture());
  // The range is in world units of 150 pixels and counts from the UI root, so the root's shift by
  // 50 does not appear in it. The top edge lies 60 and the right edge 100 pixels from the centre.
  EXPECT_THAT(system->GetComponent<Renderer>()->material()->GetVector("_ClipRange").xyz(),
              IsAt(Vector3{-20, 60, 100} / 150));
}

TEST_F(ClipperTest, FollowsThePanelTwiceASecondOrEveryFrame) {
  const Ref<ParticleSystemClipper> clipper = effect->owner().AddComponent<ParticleSystemClipper>();
  EXPECT_EQ(Shown(), kWindow);
  window->SetBaseClipRegion({0, 0, 40, 40});
  // The old region still shows, because the panel is looked at again only after half a second.
  EXPECT_EQ(Shown(), kWindow);
  StepSeconds(0.5);
  EXPECT_EQ(Shown(), (Rect{220, 150, 40, 40}));

  clipper->SetNeedUpdate(true);
  window->SetBaseClipRegion({0, 0, 120, 80});
  clipper->otherPanel = ui.AddWindow(nullptr, {}, {100, 100});
  EXPECT_EQ(Shown(), kWindow) << "the other panel clips hard";
  clipper->otherPanel->clipping = Panel::Clipping::Soft;
  // The clip is the overlap of both panels. The other one spans 150 to 250 across and 100 to 200
  // in height, which leaves 180 to 250 and 130 to 200.
  EXPECT_EQ(Shown(), (Rect{180, 130, 70, 70}));
}

TEST_F(ClipperTest, EnablingStartsAfreshAndOnlyASoftPanelClips) {
  const Ref<ParticleSystemClipper> clipper = effect->owner().AddComponent<ParticleSystemClipper>();
  Step();
  // The soft round comes first, so the hard one also shows that enabling again removes the earlier
  // cut. The repeating call must run for a soft panel and stop for a hard one.
  for (const auto& [clipping, shown] : {std::pair{Panel::Clipping::Soft, kWindow}, {Panel::Clipping::Hard, kScreen}}) {
    window->clipping = clipping;
    clipper->SetEnabled(false);
    clipper->SetEnabled(true);
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(clipper->IsInvoking(), clipping == Panel::Clipping::Soft);
  }
}

TEST_F(UiEffectTest, APictureScrollsFromItsOriginAndKeepsItsSize) {
  const Ref<TextureWidget> picture = ui.AddBox(nullptr, {}, {10, 10});
  picture->SetUvRect({0, 0, 0.5f, 0.25f});
  UIUtil::SetMaterialUV(picture, 0.2f, 0.3f);
  EXPECT_EQ(picture->uvRect(), (Rect{0.2f, 0.3f, 0.5f, 0.25f}));
  picture->owner().AddComponent<UITextureUVMove>()->speedX = 4;
  ui.Add<UITextureUVMove>();
  Step(2, 0.25);
  // Two frames of 0.25 seconds at speed 4 give 2, counted from 0 and not from the 0.2 set before.
  // In the same way y is 0.05 and no longer 0.3, while width and height stay.
  EXPECT_EQ(picture->uvRect(), (Rect{2, 0.05f, 0.5f, 0.25f}));
  EXPECT_THAT(TakeErrors(), ElementsAre("UITexture not exist!"));
}

TEST_F(UiEffectTest, APhalanxHidesItsTemplate) {
  const Ref<SceneObject> grid = Instantiate(project.Load<SceneObject>(
      "Grid.template", R"({"components": [{"type": "LuaAsynPhalanx", "template": "Item", "maxRows": 2}],
                           "children": [{"name": "Item"}]})"));
  SetGlobal("phalanx", grid->GetComponent<LuaAsynPhalanx>());
  Run("assert(not phalanx.template.activeSelf and phalanx.maxRows == 2 and #phalanx.items == 0)");
  // This phalanx has no template and reports it with its object's name in front.
  ui.Add<LuaAsynPhalanx>(nullptr, {}, "Bag");
  EXPECT_THAT(TakeErrors(), ElementsAre("Bagtemplate为空"));
}

TEST_F(UiEffectTest, FadesLeaveMaterialsSharedAndTintsReachOnlyDescendants) {
  const Ref<MeshRenderer> root = AddEffect(ui.root);
  const Ref<Material> shared = root->sharedMaterial();
  shared->SetColor("_TintColor", {1, 0, 0, 0.5f});
  const Ref<MeshRenderer> child = ui.Add<MeshRenderer>(root);
  child->SetSharedMaterial(shared);

  Run("UIUtil.SetShaderFloat(effect, 0.5) UIUtil.SetRoleAlpha(effect.transform, 0.25)");
  // The root's tint has alpha 0.5 and the float halves it to 0.25. The role alpha is not at work
  // here, as the root gets no _Color.
  EXPECT_THAT(ColorAt(NextPicture(), ui.ToScreen({})), IsColor({0.25f, 0, 0}));
  EXPECT_FALSE(root->propertyBlock().Has("_Color") || child->propertyBlock().Has("_Alpha"));
  EXPECT_EQ(child->propertyBlock().GetColor("_Color"), (Color{1, 1, 1, 0.25f}));
  EXPECT_EQ(child->sharedMaterial(), shared);

  const Ref<SkinnedMeshRenderer> skin = ui.Add<SkinnedMeshRenderer>(root);
  // The named float reaches the skinned renderer and passes over the root's mesh renderer. The
  // tint replaces red, green and blue but keeps the material's alpha of 0.5, so the 0.2 is not
  // used.
  Run("UIUtil.SetShaderFloat(effect, '_Glow', 2) UIUtil.SetQuorlTintColor(effect, 0, 1, 0, 0.2)");
  EXPECT_EQ(skin->propertyBlock().GetFloat("_Glow"), 2);
  EXPECT_FALSE(root->propertyBlock().Has("_Glow"));
  EXPECT_EQ(child->sharedMaterial()->GetColor("_TintColor"), (Color{0, 1, 0, 0.5f}));
  // Root and child began with the same material, so the root's unchanged red shows that the child
  // was tinted through a copy.
  EXPECT_EQ(root->sharedMaterial()->GetColor("_TintColor"), (Color{1, 0, 0, 0.5f}));
}

TEST_F(UiEffectTest, NilIsIgnoredOrALuaError) {
  Run(R"(for _, name in ipairs{"PlayParticleSystem", "StopParticleSystem", "PauseParticleSystem",
                               "ResumeParticleSystem", "SetEffectByGo"} do UIUtil[name](nil) end
         UIUtil.SetShaderFloat(nil, 1) UIUtil.SetShaderFloat(nil, "_Glow", 1) UIUtil.AddEffectAnchor(nil, 1)
         UIUtil.SetMaterialUV(nil, 0, 0) UIUtil.SetQuorlTintColor(nil, 1, 1, 1, 1)
         UIUtil.ResetScaleParticleSystem(nil, 2, true)
         assert(UIUtil.ScaleParticleSystem(nil) == 0 and UIUtil.ScaleParticleSystem(nil, 2) == 0)
         assert(UIUtil.ScaleUIParticleSystem(nil, false) == 0))");
  // These two raise a Lua error on nil instead of ignoring it, and the message must name the
  // function, so that a script's author can find the call.
  EXPECT_THAT(ErrorOf("UIUtil.GetParticleSystemLength(nil)"), HasSubstr("GetParticleSystemLength"));
  EXPECT_THAT(ErrorOf("UIUtil.SetRoleAlpha(nil, 1)"), HasSubstr("SetRoleAlpha"));
}

class ParticleToolsTest : public UiEffectTest {
 protected:
  ParticleToolsTest() { SetGlobal("effect", Ref(&trail->owner())); }

  // The trail comes first because the particle system is made as its child; the script helpers are
  // given the trail's object and search downwards from it.
  Ref<TrailRenderer> trail = ui.Add<TrailRenderer>();
  Ref<ParticleSystem> sparks = ui.Add<ParticleSystem>(trail);
};

TEST_F(ParticleToolsTest, TheLengthIsThatOfTheLongestSystemThatEmits) {
  const auto length = [&] { return Eval<float>("UIUtil.GetParticleSystemLength(effect.transform)"); };
  // A looping system has no end, which is reported as -1.
  EXPECT_EQ(length(), -1) << "it loops";
  sparks->loop = false;
  sparks->startDelay = MinMaxCurve::Constant(0.2f);
  sparks->startLifetime = MinMaxCurve::Between(1, 2);
  // The delay of 0.2 is added to the system's duration of 5, which is longer than the greatest
  // lifetime of 2.
  EXPECT_FLOAT_EQ(length(), 5.2f);
  // Without a rate the duration no longer counts and 0.2 + 2 remains. The two systems added below
  // would loop, and so give -1, if the disabled emission and the inactive object did not exclude
  // them.
  sparks->rateOverTime = MinMaxCurve::Constant(0);
  ui.Add<ParticleSystem>(trail)->emissionEnabled = false;
  ui.Add<ParticleSystem>(trail)->owner().SetActive(false);
  EXPECT_FLOAT_EQ(length(), 2.2f);
  ui.Add<Animator>(sparks);
  EXPECT_EQ(length(), -1);
}

TEST_F(ParticleToolsTest, ScalingReachesConstantSizesLivingParticlesAndTrailsAndCanBeUndone) {
  sparks->startSize3D = true;
  sparks->startSizeY = MinMaxCurve::Between(1, 3);
  sparks->startSizeZ.mode = CurveMode::Curve;
  // One living particle with default values, because scaling must also reach particles that are
  // already out.
  sparks->SetParticles({{}});
  const Ref<ParticleSystem> follower = ui.Add<ParticleSystem>(trail);
  follower->scalingMode = ParticleScalingMode::Hierarchy;
  trail->transform().SetLocalScale(Vector3::One() / 2);
  const auto sizes = [&] {
    return std::vector{sparks->startSize.multiplier,      sparks->startSizeY.constantMin,
                       sparks->startSizeY.multiplier,     trail->widthMultiplier(),
                       trail->transform().localScale().y, sparks->GetParticles()[0].startSize3D.z};
  };

  // The factor is the wanted scale over the present one, 2 / 0.5 = 4. Sizes and trail width are
  // multiplied by it, and the transform goes to 2. A size given by a curve and a system that
  // scales with its hierarchy keep their values.
  EXPECT_EQ(Eval<float>("UIUtil.ScaleParticleSystem(effect, 2)"), 4);
  EXPECT_THAT(sizes(), ElementsAre(4, 4, 12, 4, 2, 4));
  EXPECT_EQ(sparks->startSizeZ.multiplier, 1);
  EXPECT_EQ(follower->startSize.multiplier, 1);
  // Undoing divides by the factor that was returned and, with true, takes the transform back to
  // 0.5 too. The living particle is not undone and keeps 4.
  Run("UIUtil.ResetScaleParticleSystem(effect, 4, true)");
  EXPECT_THAT(sizes(), ElementsAre(1, 1, 3, 1, 0.5, 4));
  // Passing true uses the object's own scale, 0.5, as the factor and leaves the transform alone,
  // so the matching reset is the one that does not touch it. The particle again keeps what scaling
  // did: 4 * 0.5 = 2.
  Run("UIUtil.ResetScaleParticleSystemWithoutTrs(effect, UIUtil.ScaleParticleSystem(effect, true))");
  EXPECT_THAT(sizes(), ElementsAre(1, 1, 3, 1, 0.5, 2));

  // An x scale of 0 would mean dividing by zero. The factor is then 1, and nothing is scaled.
  trail->transform().SetLocalScale({0, 1, 1});
  EXPECT_EQ(Eval<float>("UIUtil.ScaleParticleSystem(effect, 2)"), 1);
  EXPECT_THAT(sizes(), ElementsAre(1, 1, 3, 1, 1, 2));
}

TEST_F(ParticleToolsTest, TheFactorIsGivenAlsoWithoutParticlesAndCountsFromTheUiRoot) {
  DestroyImmediate(sparks);
  trail->transform().SetLocalScale(Vector3::One() * 3);
  EXPECT_FLOAT_EQ(Eval<float>("UIUtil.ScaleUIParticleSystem(effect, false)"), 3 * 750 / 300.0f);
  // The root's scale is 2 / 300, which fits two world units to 300 pixels, and the object adds its
  // own 3. Both calls have scaled the trail by now: 7.5 * 0.02 = 0.15.
  EXPECT_FLOAT_EQ(Eval<float>("UIUtil.ScaleParticleSystem(effect)"), 3 * 2 / 300.0f);
  EXPECT_FLOAT_EQ(trail->widthMultiplier(), 0.15f);

  DestroyImmediate(ui.root);
  EXPECT_THAT(ErrorOf("UIUtil.ScaleUIParticleSystem(effect, false)"), HasSubstr("no UI root"));
}

TEST_F(ParticleToolsTest, PausesResumesAndStopsSystemsAndAnimators) {
  const Ref<Animator> animator = ui.Add<Animator>(trail);
  const auto countAfter = [&](const std::string& verb) {
    Run("UIUtil." + verb + "ParticleSystem(effect)");
    // Two frames make 0.52 seconds. At ten particles a second this gives 5, and 10 after the 1.04
    // seconds that have been played once resumed; both times lie clear of the moment when the next
    // particle is due.
    Step(2, 0.26);
    return sparks->particleCount();
  };
  EXPECT_EQ(countAfter("Play"), 5);
  EXPECT_EQ(countAfter("Pause"), 5);
  EXPECT_EQ(animator->speed, 0);
  EXPECT_EQ(countAfter("Resume"), 10);
  EXPECT_EQ(animator->speed, 1);
  // Stopping also removes the particles already out, and playing again starts from none.
  EXPECT_EQ(countAfter("Stop"), 0);
  EXPECT_EQ(countAfter("Play"), 5);
}

}  // namespace
}  // namespace kelt::test
