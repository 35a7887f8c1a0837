/*
 * Checks a planar mirror by comparing screen pixels with the places where reflections must fall,
 * and by following the helper camera and texture that the mirror makes for itself. The fixture
 * attaches the mirror to a floor and names the test camera as the one to reflect. Rendering a
 * frame fills the texture, which the tests read back through the floor's shared material.
 * Disabling the mirror must remove both helpers.
 */
#include "render/cameras/flat_mirror.h"

#include "platform/gfx/lighting/quality_settings.h"
#include "render/landscape.h"
#include "support/vectors.h"

namespace kelt::test {
namespace {

class FlatMirrorTest : public LandscapeTest {
 protected:
  FlatMirrorTest()
      : surface(MakeFloor(New<Material>("Custom/FlatMirror"), 14)),
        mirror(surface->owner().AddComponent<FlatMirror>()) {
    mirror->mirrorCamera = camera;
  }

  static Ref<MeshRenderer> MakeCube(Color color, Vector3 position) {
    return MakeShape(Mesh::Cube(), MakeMaterial(color), position, 1);
  }
  Ref<Texture> reflection() const { return surface->sharedMaterial()->GetTexture("_ReflectionTex"); }

  // Must be declared before `mirror`, whose initialiser adds the component to this surface's
  // owner.
  Ref<MeshRenderer> surface;
  Ref<FlatMirror> mirror;
};

TEST_F(FlatMirrorTest, WhatIsAboveShowsAtItsReflectedPixelAndWhatIsBelowDoesNot) {
  // Turning the floor about its own normal leaves its plane unchanged, so the reflections must not
  // move.
  surface->transform().SetEulerAngles({0, 30, 0});
  MakeCube(Color::Red(), {-2, 1.5f, 1});
  MakeCube(Color::Green(), {2, -1.5f, 0});
  MakeCube(Color::Blue(), {2, 1.5f, 1})->owner().SetLayer(Layers::NameToLayer("Water"));

  const Image picture = Keep(NextPicture());
  // The mirror plane lies at a height of 0.07, so a point at y reflects to 2 * 0.07 - y, here 0.14
  // - 1.5 = -1.36.
  EXPECT_THAT(ColorAtPoint(picture, camera, {-2, 0.14f - 1.5f, 1}), IsColor(Color::Red()));
  // The blue cube is above the plane but on the "Water" layer, which reflections leave out, so its
  // reflected pixel shows the background.
  EXPECT_THAT(ColorAtPoint(picture, camera, {2, 0.14f - 1.5f, 1}), IsColor(camera->backgroundColor));
  EXPECT_EQ(CountPixels(picture, Color::Green(), 0.3f), 0);
  // Reading the texture itself proves that the cube below the plane was clipped, not merely hidden
  // by something in the final picture.
  EXPECT_EQ(CountPixels(reflection().As<RenderTexture>()->ReadPixels(), Color::Green(), 0.3f), 0);
  EXPECT_EQ(QualitySettings::pixelLightCount, 2);
  EXPECT_FALSE(Graphics::invertCulling());
}

TEST_F(FlatMirrorTest, ItsTextureAndCameraFollowItsSettingsAndItsEnd) {
  const Ref<Material> plain = MakeMaterial(Color::Clear(), Shader::kTransparent);
  surface->SetSharedMaterials({surface->sharedMaterial(), plain});
  // A second mirror in view must not start a reflection of its own inside this one's.
  const Ref<MeshRenderer> wall = MakeFloor(New<Material>("Custom/FlatMirror"), 4);
  wall->transform().SetPosition({0, 2, 3});
  wall->transform().SetEulerAngles({-90, 0, 0});
  wall->owner().AddComponent<FlatMirror>()->mirrorCamera = camera;
  Step();

  const Ref<Texture> first = reflection();
  const Ref<SceneObject> helper =
      SceneObject::Find(fmt::format("Mirror Refl Camera id{} for {}", mirror.id(), camera.id()));
  EXPECT_EQ(first->name(), fmt::format("__MirrorReflection{}", mirror.id()));
  EXPECT_THAT(helper->transform().position(), IsAt({0, 5, -10}));
  // The helper's transform copies the camera at height 5, and the reflection exists only in its
  // matrices: 0.14 - 5 = -4.86. Code that needs the mirrored eye cannot take it from the
  // transform.
  EXPECT_THAT(helper->GetComponent<Camera>()->cameraToWorldMatrix().GetColumn(3).xyz(), IsAt({0, -4.86f, -10}));
  EXPECT_FALSE(plain->GetTexture("_ReflectionTex"));
  // The second material gets the projection matrix but no reflection texture.
  EXPECT_NE(plain->GetMatrix("_ProjMatrix"), Matrix4x4());

  mirror->m_TextureSize = 512;
  Step();
  // A new size replaces the texture and destroys the old one, so references to it go empty.
  EXPECT_FALSE(first);
  EXPECT_EQ(reflection()->width(), 512);
  mirror->SetEnabled(false);
  EXPECT_FALSE(reflection());
  EXPECT_FALSE(helper);
}

TEST_F(FlatMirrorTest, WaterRipplesWithTheSceneInIt) {
  Screen::SetResolution(800, 450);
  RenderSettings::fog = true;
  RenderSettings::fogColor = camera->backgroundColor;
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 70;
  sun->transform().SetEulerAngles({35, 130, 0});
  surface->SetSharedMaterial(New<Material>("GameX/Water"));
  surface->transform().SetLocalScale({200, 0, 200});
  mirror->m_TextureSize = 512;
  MakeFloor(MakeMaterial({0.5f, 0.45f, 0.3f}, "GameX/Scenery"), 200)->transform().SetPosition({0, -1, 0});
  MakeShape(Mesh::Sphere(), MakeMaterial({0.4f, 0.6f, 0.3f}, "GameX/Scenery"), {7, -1, 9}, 9);
  MakeBall("GameX/Hero", {-2, 1.5f, 1}, 2);

  const Image picture = Keep(NextPicture());
  const Color mirrored = ColorAtPoint(picture, camera, {-2, -1.5f, 1}),
              open = ColorAtPoint(picture, camera, {1, -1.5f, 1});
  // The ball's reflection replaces the blue of the background, so the water is clearly less blue
  // there than at the open spot beside it.
  EXPECT_LT(mirrored.b, open.b - 0.15f);
  StepSeconds(0.3);
  // Nothing in the scene is moved by the test, so the differing pixels come from time alone.
  EXPECT_GT(CountDifferences(picture, NextPicture()), 500);
}

}  // namespace
}  // namespace kelt::test
