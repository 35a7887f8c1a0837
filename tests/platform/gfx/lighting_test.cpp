/*
 * Draws small scenes and checks colours and pixel counts in the finished pictures, for lights,
 * fog, lightmaps, the sky, projectors and gizmos. The tests build a few objects, take a picture,
 * then change a setting and take another, so that the difference shows what the setting does. In
 * the orthographic view ten pixels make a unit and the world's origin is at pixel (80, 50), which
 * is how sizes in units become the expected counts.
 */
#include "platform/base/time.h"
#include "platform/gfx/debug/gizmos.h"
#include "platform/gfx/lighting/light.h"
#include "platform/gfx/lighting/projector.h"
#include "platform/gfx/lighting/render_settings.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/renderers/static_batching.h"
#include "platform/gfx/textures/texture_2d.h"
#include "support/drawing_test.h"

namespace kelt::test {
namespace {

using LightingTest = DrawingTest;
using GizmosTest = DrawingTest;

TEST_F(LightingTest, ASurfaceGetsTheAmbientLightAndTheSunByItsAngle) {
  MakeShape(Mesh::Sphere(), MakeMaterial({1, 0.5f, 0}, Shader::kLit), {}, 8);
  EXPECT_THAT(ColorNowAt(), IsColor({0.2f, 0.1f, 0}));
  const Ref<Light> sun = SceneObject::Create("Sun")->AddComponent<Light>();
  sun->transform().SetEulerAngles({60, 0, 0});
  // At the sphere's middle the normal points at the camera, 60 degrees from the light, so the sun
  // adds cos 60 = 0.5 to the ambient 0.2. That gives 0.7 in red and half of it in green.
  EXPECT_THAT(ColorAt(Keep(NextPicture()), {80, 50}), IsColor({0.7f, 0.35f, 0}));
  // Near its bottom the sphere faces away from the sun, so the ambient share is all that is left.
  EXPECT_THAT(ColorNowAt({0, -3.5f, 0}), IsColor({0.2f, 0.1f, 0}));
  sun->cullingMask = ~1;
  EXPECT_THAT(ColorNowAt(), IsColor({0.2f, 0.1f, 0}));
}

TEST_F(LightingTest, AScenesFogThickensWithDistanceAndLeavesWithIt) {
  MakeSquare(Color::Red());
  const Ref<SceneObject> scene = SceneObject::Create("Lighting");
  scene->SetActive(false);
  // Only the LightingValues part of the component is assigned, and values not named here take
  // their defaults. The object is inactive meanwhile, so it becomes active with the values already
  // in place.
  static_cast<LightingValues&>(*scene->AddComponent<SceneLighting>()) = {
      .fog = true, .fogColor = Color::Blue(), .fogStartDistance = 5, .fogEndDistance = 25};
  scene->SetActive(true);
  // At a distance of 10 the fog's share is (10 - 5) / (25 - 5) = 0.25, which leaves 0.75 of the
  // red.
  EXPECT_THAT(ColorNowAt(), IsColor({0.75f, 0, 0.25f}));
  DestroyImmediate(scene);
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Red()));
}

TEST_F(LightingTest, ARendererTakesItsPartOfALightmapAlsoWhenBatched) {
  const auto lightmap = New<Texture2D>(Image{2, 1, {{128, 0, 0}, {0, 64, 0}}});
  lightmap->SetFilterMode(FilterMode::Point);
  RenderSettings::lightmaps = {lightmap};
  const Ref<MeshRenderer> renderer = MakeShape(Mesh::Quad(), Material::Default());
  renderer->lightmapIndex = 0;
  // Half the width, starting at 0.5, is the right texel alone. Its green of 64 / 255 is about 0.25
  // and is expected on screen at twice that.
  renderer->lightmapScaleOffset = {0.5f, 1, 0.5f, 0};
  EXPECT_EQ(CountPixels(NextPicture(), {0, 0.5f, 0}), 400);
  StaticBatching::Combine(&renderer->owner());
  EXPECT_EQ(CountPixels(NextPicture(), {0, 0.5f, 0}), 400);
}

TEST_F(LightingTest, TheSkyLiesBehindEverythingAndTurnsWithTheCamera) {
  RenderSettings::skybox = New<Material>(Shader::kSkyBox);
  RenderSettings::skybox->SetColor("_SkyColor", Color::Blue());
  RenderSettings::skybox->SetColor("_GroundColor", Color::Green());
  MakeSquare(Color::Red());
  camera->orthographic = false;
  EXPECT_THAT(ColorAt(Keep(NextPicture()), {80, 50}), IsColor(Color::Red()));
  camera->transform().SetEulerAngles({-90, 0, 0});
  EXPECT_THAT(ColorAt(NextPicture(), {80, 50}), IsColor(Color::Blue()));
  camera->transform().SetEulerAngles({90, 0, 0});
  EXPECT_THAT(ColorAt(NextPicture(), {80, 50}), IsColor(Color::Green()));
}

TEST_F(LightingTest, AProjectorDarkensWhatItsPictureCovers) {
  const Ref<MeshRenderer> wall = MakeSquare(Color::White(), {}, 10);
  const auto shadow = New<Texture2D>(Image{2, 1, {{0, 0, 0, 0}, {0, 0, 0, 255}}});
  shadow->SetFilterMode(FilterMode::Point);
  const Ref<Projector> projector = SceneObject::Create("Projector")->AddComponent<Projector>();
  projector->transform().SetPosition({0, 1, -5});
  projector->orthographic = true;
  projector->orthographicSize = 2;
  projector->material = New<Material>(Shader::kProjector);
  projector->material->SetTexture("_ShadowTex", shadow);
  // The projection reaches 2 units each way from (0, 1), so it covers pixels 60 to 100 across and
  // 40 to 80 up. Only the picture's right half is opaque, hence the darkening starts at 80.
  EXPECT_EQ(FindPixels(NextPicture(), Color::Gray()), (Rect{80, 40, 20, 40}));
  projector->ignoreLayers = 1;
  EXPECT_EQ(CountPixels(NextPicture(), Color::Gray()), 0);
}

struct Marker : Component, GizmoHook {
  void DrawGizmos() override { Gizmos::DrawCube({-4, 0, 0}, {2, 2, 2}, Color::Green()); }
};

TEST_F(GizmosTest, ShowOnlyInTheEditorAndLinesLastTheirTime) {
  const Ref<Marker> marker = SceneObject::Create("Marker")->AddComponent<Marker>();
  const auto greenPixels = [] { return CountPixels(NextPicture(), Color::Green(), 0.3f); };
  EXPECT_EQ(greenPixels(), 0);
  BehaveAs(Platform::Editor);
  EXPECT_EQ(greenPixels(), 400);
  marker->SetEnabled(false);
  EXPECT_EQ(greenPixels(), 0);

  MakeSquare(Color::White());
  // Both lines are 60 pixels long and run behind the square, which hides 20 pixels of the red one.
  // The blue one is drawn without the depth test and stays whole.
  Gizmos::DrawLine({-3, 0.05f, 1}, {3, 0.05f, 1}, Color::Red(), 0.2f);
  Gizmos::DrawLine({-3, 0.55f, 1}, {3, 0.55f, 1}, Color::Blue(), 0, false);
  const Image first = NextPicture();
  EXPECT_NEAR(CountPixels(first, Color::Red()), 40, 1);
  EXPECT_NEAR(CountPixels(first, Color::Blue()), 60, 1);
  Time::Advance(0.25);
  const Image second = NextPicture();
  // The first picture after the advance still shows the red line, although 0.25 is past its 0.2
  // seconds; the next must not. The blue line, with no duration, lasts for one picture.
  EXPECT_GT(CountPixels(second, Color::Red()), 0);
  EXPECT_EQ(CountPixels(second, Color::Blue()), 0);
  EXPECT_EQ(CountPixels(NextPicture(), Color::Red()), 0);
}

}  // namespace
}  // namespace kelt::test
