/*
 * Checks three kinds of shadow by the brightness of points in a picture: one cast on the scene,
 * one a character casts on itself, and one a projector lays on the ground. The fixture provides
 * the ground and a hero ball above it; a test adds a shadow component, changes it and looks at the
 * next picture. A change shows only once a frame is drawn, so a step or a new picture comes
 * between the change and the check. Where a shadow has been switched off or destroyed, the count
 * of temporary render textures must be back at zero.
 */
#include "platform/gfx/lighting/projector.h"
#include "render/landscape.h"
#include "render/shadows/role_self_shadow_map_camera.h"
#include "render/shadows/scene_shadow_map_camera.h"
#include "render/shadows/simple_shadow_projector.h"

namespace kelt::test {
namespace {

// The sun shines down along +x at 45 degrees, so a shadow lies as far to the right as its caster is high.
class ShadowsTest : public LandscapeTest {
 protected:
  // The hero hangs 2 above the origin, so his shadow is centred at x = 0 + 2 = 2. The sunny point
  // lies as far to the other side.
  static constexpr Vector3 kShaded = {2, 0, 0}, kSunny = {-2, 0, 0};

  ShadowsTest()
      : ground(MakeFloor(MakeMaterial({0.4f, 0.6f, 0.3f}, "GameX/Scenery"), 60)),
        hero(MakeBall("GameX/Hero", {0, 2, 0}, 2)) {}

  template <class Shadow>
  Ref<Shadow> AddShadowCamera(float depth = -10) {
    const Ref<SceneObject> object = SceneObject::Create("Shadow");
    // The shadow component works with the Camera of its own object, so that one is added first.
    object->AddComponent<Camera>()->depth = depth;
    const Ref<Shadow> shadow = object->AddComponent<Shadow>();
    shadow->followTarget = &hero->owner();
    return shadow;
  }

  // The measure is the sunny point of the same picture: if that has 0.6, anything below 0.45 is
  // shaded. No caster may therefore shade kSunny.
  bool IsShaded(const Image& picture, Vector3 point) const {
    return BrightnessAt(picture, point) < 0.75f * BrightnessAt(picture, kSunny);
  }

  Ref<MeshRenderer> ground, hero;
};

TEST_F(ShadowsTest, TheHerosShadowFallsOnTheGroundAndFollowsHim) {
  const auto shadow = AddShadowCamera<SceneShadowMapCamera>();
  const Ref<MeshRenderer> rock = MakeBall("GameX/Scenery", {0, 1, -3}, 1, "Default");
  // This ball's shadow falls at x = -4 + 2 = -2, z = 3. The rock's would fall at x = 0 + 1 = 1, z
  // = -3.
  MakeBall("GameX/Scenery", {-4, 2, 3}, 2);
  shadow->shadowOn = true;
  Step(3);
  const Image picture = Keep(NextPicture());
  EXPECT_TRUE(IsShaded(picture, kShaded));
  EXPECT_TRUE(IsShaded(picture, {-2, 0, 3}));
  EXPECT_FALSE(IsShaded(picture, {1, 0, -3})) << "the rock is on no casting layer";

  // With the hero below the ground, the sun's line through him crosses it near x = 0 - 2 = -2. A
  // map that ignored which of the two is nearer to the sun would darken that place.
  hero->transform().SetPosition({0, -2, 0});
  EXPECT_FALSE(IsShaded(NextPicture(), {-2.2f, 0, -0.3f})) << "nothing falls upwards";
  EXPECT_FALSE(IsShaded(NextPicture(), kShaded));
  hero->transform().SetPosition({1, 2, -2});
  shadow->orthographicSize = 10;
  EXPECT_TRUE(IsShaded(NextPicture(), {3, 0, -2}));
  EXPECT_EQ(shadow->GetComponent<Camera>()->orthographicSize, 10);

  shadow->shadowOn = false;
  EXPECT_FALSE(IsShaded(NextPicture(), {3, 0, -2}));
  // This keyword is global, so left on it would reach materials beyond this shadow.
  EXPECT_FALSE(Shader::IsKeywordEnabled("USE_SCENE_SHADOW_MAP"));
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(ShadowsTest, NoShadowPassEverReachesTheScreen) {
  // Drawn after the main camera, a stray pass would wipe out its picture.
  const std::vector<Ref<ShadowMapCamera>> shadows = {AddShadowCamera<SceneShadowMapCamera>(10),
                                                     AddShadowCamera<RoleSelfShadowMapCamera>(10)};
  const Color sunny = ColorNowAt(kSunny);
  // The destruction has to stay last, since no change can be applied to a destroyed component.
  const std::function<void(ShadowMapCamera&)> changes[] = {
      [](auto& shadow) { shadow.shadowOn = true; },    [](auto& shadow) { shadow.textureWidth = 0; },
      [](auto& shadow) { shadow.SetEnabled(false); },  [](auto& shadow) { shadow.SetEnabled(true); },
      [](auto& shadow) { shadow.shadowOn = false; },   [](auto& shadow) { shadow.shadowOn = true; },
      [](auto& shadow) { DestroyImmediate(&shadow); },
  };
  for (const auto& change : changes) {
    for (const auto& shadow : shadows) change(*shadow);
    // Three frames are checked so that a stray pass that comes a frame or two late is caught too.
    // The message gives the index of the change.
    for (int frame = 0; frame < 3; ++frame) ASSERT_THAT(ColorNowAt(kSunny), IsColor(sunny)) << &change - changes;
  }
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(ShadowsTest, ACharacterShadesItself) {
  camera->transform().SetPosition({-2, 4.5f, -3});
  camera->transform().LookAt({0, 2.3f, 0});
  hero->owner().SetLayer(RoleSelfShadowMapCamera::UIModelLayer);
  const auto add = [&](std::string_view shader, Vector3 position, std::string_view layer) {
    const Ref<MeshRenderer> part = MakeBall(shader, position, 0.6f, layer);
    part->transform().SetParent(&hero->transform());
    return part;
  };
  const Ref<MeshRenderer> hand = add("GameX/Hero", {-1.1f, 3.1f, 0}, "UIModel");
  // Both must be left alone: the first has the right shader on another layer, the second the right
  // layer with another shader.
  const std::vector strangers = {add("GameX/Hero", {1.5f, 2, 0}, "Hero"), add("Kelt/Lit", {0, 2, 1.5f}, "UIModel")};
  const Ref<Material> shared = hero->sharedMaterial();
  // The sun's line through the hand goes from (-1.1, 3.1) to the hero's centre at (0, 2) and meets
  // his surface at underHand. The other point is on the surface too, but 0.63 to the side, beyond
  // the hand's radius of 0.3.
  const Vector3 underHand = {-0.707f, 2.707f, 0}, inTheOpen = {-0.55f, 2.55f, -0.63f};
  const Image plain = NextPicture();

  const auto shadow = AddShadowCamera<RoleSelfShadowMapCamera>();
  SetGlobal("shadow", shadow);
  // Collecting and enabling must not set the keyword while shadowOn is still false.
  Run("shadow:CollectRenderer() shadow.enabled = false shadow.enabled = true");
  EXPECT_FALSE(hero->sharedMaterial()->IsKeywordEnabled("USE_ROLE_SHADOW_MAP"));
  shadow->shadowOn = true;
  Step(3);
  const Image picture = Keep(NextPicture());
  EXPECT_LT(BrightnessAt(picture, underHand), 0.7f * BrightnessAt(plain, underHand));
  EXPECT_NEAR(BrightnessAt(picture, inTheOpen), BrightnessAt(plain, inTheOpen), 0.02f);
  // The keyword belongs on a material of the hero's own, not on the one he shared before.
  EXPECT_TRUE(shared->keywords().empty());
  for (const auto& stranger : strangers) EXPECT_TRUE(stranger->sharedMaterial()->keywords().empty());

  // The hand goes without a new CollectRenderer, so the shadow has to cope with a collected
  // renderer that is gone.
  DestroyImmediate(&hand->owner());
  EXPECT_GT(BrightnessAt(NextPicture(), underHand), 0.9f * BrightnessAt(plain, underHand));
  // After Dispose, setting shadowOn must bring back neither keywords nor textures.
  Run("shadow:Dispose() shadow.shadowOn = true");
  Step(2);
  EXPECT_TRUE(hero->sharedMaterial()->keywords().empty());
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(ShadowsTest, ATinyMapIsRaisedAndAFlatBoxIsNotFitted) {
  const auto shadow = AddShadowCamera<RoleSelfShadowMapCamera>();
  const Ref<Camera> lens = shadow->GetComponent<Camera>();
  // A scale of zero leaves the hero's box without any size, and a camera fitted to it could get an
  // aspect that is not finite.
  hero->transform().SetLocalScale({});
  shadow->cullingMask = -1;
  shadow->textureWidth = 16;
  shadow->isShaderEdit = shadow->shadowOn = true;
  const Ref<Material> shared = hero->sharedMaterial();
  shadow->CollectRenderer();
  Step();
  EXPECT_EQ(lens->targetTexture->width(), 32);
  EXPECT_EQ(shadow->textureWidth, 32);
  EXPECT_TRUE(std::isfinite(lens->aspect()));
  // With isShaderEdit the keyword goes to the shared material itself, unlike in the test above.
  EXPECT_TRUE(shared->IsKeywordEnabled("USE_ROLE_SHADOW_MAP"));
}

TEST_F(ShadowsTest, AProjectorShadesGroundOfAnyShader) {
  ground->SetSharedMaterial(MakeMaterial({0.4f, 0.6f, 0.3f}, Shader::kLit));
  const Ref<Projector> projector = SceneObject::Create("Projector")->AddComponent<Projector>();
  projector->material = New<Material>("Custom/ShadowProjector");
  projector->orthographic = true;
  projector->orthographicSize = 4;
  // The hero's layer is the one drawn as caster, and the projector leaves it out so that the
  // shadow does not land on him.
  projector->ignoreLayers = Layers::GetMask({"Hero"});
  const auto shadow = projector->owner().AddComponent<SimpleShadowProjector>();
  shadow->SetCullingMask(projector->ignoreLayers);
  shadow->trfTarget = &hero->transform();
  // Tilted down by 45 degrees and turned towards +x like the sun, so the shadow again falls at x =
  // 2.
  shadow->projectorAngle = {45, 90, 0};
  EXPECT_TRUE(IsShaded(Keep(NextPicture()), kShaded));

  hero->transform().SetPosition({0, 2, 6});
  EXPECT_TRUE(IsShaded(NextPicture(), {2, 0, 6}));
  DestroyImmediate(shadow);
  EXPECT_FALSE(IsShaded(NextPicture(), {2, 0, 6}));
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

}  // namespace
}  // namespace kelt::test
