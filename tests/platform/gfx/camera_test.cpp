/*
 * Renders small scenes through a camera and compares the pixels that come out with positions and
 * colours worked out by hand. The fixture supplies the camera, the shapes and the pictures; the
 * hooks and filters defined here let a test step into a frame while it is drawn. The later tests
 * cover frames that reuse the picture before them: they compare a partly redrawn frame with one
 * drawn whole, and watch a counter to see whether a picture was kept.
 */
#include "platform/gfx/cameras/render_hooks.h"
#include "platform/gfx/device/pipeline.h"
#include "platform/gfx/lighting/quality_settings.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/textures/texture_2d.h"
#include "support/drawing_test.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using CameraTest = DrawingTest;

// Calls replaceable functions from the camera and object hooks. They start out empty, so that a
// test sets only those it needs and the others can still be called.
struct Hooks : Component, CameraHooks, WillRenderHook {
  void BeforeRender() override { before(); }
  void AfterRender() override { after(); }
  void WillRenderObject(Camera& camera) override { willRender(camera); }

  std::function<void()> before = [] {};
  std::function<void()> after = [] {};
  std::function<void(Camera&)> willRender = [](Camera&) {};
};

// An image filter that can also misbehave: it throws when told to, and without a material it
// writes nothing to the destination.
struct Filter : Component, ImageHook {
  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
    if (throws) throw std::runtime_error("broken filter");
    if (material) Graphics::Blit(source, destination, material);
  }

  Ref<Material> material;
  bool throws = false;
};

// `expression` turns the source's colour `c` into the result.
Ref<Filter> AddFilter(const Ref<Camera>& camera, const std::string& expression) {
  const Ref<Filter> filter = camera->owner().AddComponent<Filter>();
  filter->material = MakeMaterialFromSource(
      "@shader Filter\n@property _MainTex texture\nuniform sampler2D _CameraDepthTexture;\n@fragment\n"
      "void main() { vec4 c = texture(_MainTex, vUV); fragColor = " +
      expression + "; }");
  return filter;
}

// The copy sits on a scene object of its own, so it can be switched off or given filters without
// touching the first camera.
Ref<Camera> CopyOf(const Ref<Camera>& camera) {
  const Ref<Camera> copy = SceneObject::Create("Copy")->AddComponent<Camera>();
  copy->CopyFrom(camera);
  return copy;
}

MATCHER_P(IsNear, expected, "") { return Vector3::Distance(arg, expected) < 1e-3f; }

TEST_F(CameraTest, PutsThingsWhereItsMathematicsSays) {
  MakeSquare(Color::Red(), {3, 2, 0});
  // The picture is 160 x 100 pixels at 10 pixels a unit. The square's centre is at 80 + 30 and 50
  // + 20, and it is 20 pixels wide, so its lower left corner is at 100, 60.
  EXPECT_EQ(FindPixels(NextPicture(), Color::Red()), (Rect{100, 60, 20, 20}));

  // At 90 degrees and a distance of 10, the view is 20 units high.
  camera->orthographic = false;
  // Now 100 pixels show 20 units, which is 5 pixels a unit: the centre moves to 80 + 15 and 50 +
  // 10, and the square shrinks to 10 pixels.
  camera->fieldOfView = 90;
  EXPECT_EQ(FindPixels(NextPicture(), Color::Red()), (Rect{90, 55, 10, 10}));
  EXPECT_THAT(camera->WorldToScreenPoint({3, 2, 0}), IsNear(Vector3{95, 60, 10}));

  // The viewport is the right half, with its centre at x = 120. Its height is unchanged, and so is
  // the scale: 120 + 15 - 5 gives 130.
  camera->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(FindPixels(NextPicture(), Color::Red()), (Rect{130, 55, 10, 10}));
}

TEST_F(CameraTest, ConversionsUndoEachOther) {
  camera->transform().SetEulerAngles({25, -40, 10});
  camera->transform().SetLocalScale({3, 0.01f, 2});
  camera->rect = {0.1f, 0.2f, 0.7f, 0.6f};
  // The point is built from position and rotation only, 7 units ahead. The uneven scale set above
  // must therefore not enter the camera's conversions, or the depth checked below would not be 7.
  const Vector3 point = camera->transform().position() + camera->transform().rotation() * Vector3{1, -2, 7};
  for (const bool orthographic : {true, false}) {
    camera->orthographic = orthographic;
    const Vector3 onScreen = camera->WorldToScreenPoint(point);
    EXPECT_NEAR(onScreen.z, 7, 1e-4);
    EXPECT_THAT(camera->ScreenToWorldPoint(onScreen), IsNear(point));
    const Ray ray = camera->ScreenPointToRay(onScreen);
    EXPECT_THAT(ray.GetPoint(Vector3::Distance(ray.origin, point)), IsNear(point));
    EXPECT_TRUE(TestPlanesAABB(camera->frustumPlanes(), {point, {}}));
    // A viewport x of 1.01 lies just past the right edge, so a box of no size there must fall
    // outside the planes.
    EXPECT_FALSE(TestPlanesAABB(camera->frustumPlanes(), {camera->ViewportToWorldPoint({1.01f, 0.5f, 7}), {}}));
  }
}

TEST_F(CameraTest, CamerasStackByDepthMaskAndClearMode) {
  MakeSquare(Color::Red(), {}, 4);
  MakeSquare(Color::Green(), {0, 0, 5})->owner().SetLayer(5);
  const Ref<Camera> upper = CopyOf(camera);
  // The lower camera sees only layer 0 and the upper one only layer 5, so each square is drawn by
  // one camera.
  camera->cullingMask = 1;
  upper->cullingMask = 1 << 5;
  upper->depth = 1;

  // Green is farther away than red. It shows on top only because the upper camera clears the depth
  // that red left behind.
  upper->clearFlags = CameraClearFlags::Depth;
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Green()));
  EXPECT_THAT(ColorNowAt({1.5f, 0, 0}), IsColor(Color::Red()));
  // With the depth kept, red is nearer and hides green.
  upper->clearFlags = CameraClearFlags::Nothing;
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Red()));
  // Clearing the colour wipes out the lower camera's picture, so the place beside the green square
  // turns black.
  upper->clearFlags = CameraClearFlags::SolidColor;
  EXPECT_THAT(ColorNowAt({1.5f, 0, 0}), IsColor(Color::Black()));
  // The order is now reversed: this camera draws first, and the other then clears and draws over
  // it.
  upper->depth = -1;
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Red()));
}

TEST_F(CameraTest, ANegativeClipRangeSeesOnlyWhatIsBehindTheCamera) {
  MakeSquare(Color::Red(), {-2, 0, -21});
  MakeSquare(Color::Green(), {2, 0, 0});
  // The camera stands at z = -10, so the range covers z from -38 to -18. Red at -21 is inside it,
  // and green, in front of the camera, is not.
  camera->nearClipPlane = -28;
  camera->farClipPlane = -8;
  const Image picture = NextPicture();
  EXPECT_EQ(CountPixels(picture, Color::Red()), 400);
  EXPECT_EQ(CountPixels(picture, Color::Green()), 0);
}

TEST_F(CameraTest, RendersWithAReplacementShaderFromInsideAnotherCamerasHook) {
  MakeSquare(Color::Red(), {-3, 0, 0});
  MakeShape(Mesh::Quad(), MakeMaterial(Color::Red(), Shader::kTransparent), {3, 0, 0});
  MakeShape(Mesh::Quad(), MakeMaterialFromSource("@shader Untagged\n@fragment\nvoid main() { fragColor = vec4(1); }"));
  // The pass is chosen by comparing the RenderType tag with that of the object's own shader. The
  // swizzles tell the passes apart: red (1, 0, 0) becomes green through grba and blue through
  // gbra. An object without the tag is left out.
  const auto replacement = New<Shader>(R"(@shader Replacement
    @property _Color color 0 0 0 0
    @pass
    @tag RenderType Opaque
    @fragment
    void main() { fragColor = _Color.grba; }
    @pass
    @tag RenderType Transparent
    @fragment
    void main() { fragColor = _Color.gbra; })");

  const Ref<Camera> helper = CopyOf(camera);
  // An inactive camera takes no part in the frame by itself, so its texture is filled only by the
  // explicit call in the hook.
  helper->owner().SetActive(false);
  helper->targetTexture = New<RenderTexture>(160, 100, 24);
  camera->owner().AddComponent<Hooks>()->after = [&] {
    helper->RenderWithShader(replacement, "RenderType");
    EXPECT_EQ(Camera::current(), camera);
    // Corners are given as fractions of the target, so 0.1 is 16 x 10 pixels. Finding them on the
    // screen shows that the nested rendering gave the outer camera its target back.
    const ImmediateVertex corner[] = {{{0, 0}}, {{0, 0.1f}}, {{0.1f, 0.1f}}, {{0.1f, 0}}};
    Graphics::DrawImmediate(MakeMaterial(Color::Blue()), 0, Primitive::Quads, corner);
  };

  const Image screen = NextPicture();
  EXPECT_EQ(CountPixels(screen, Color::Red()), 800);
  EXPECT_EQ(FindPixels(screen, Color::Blue()), (Rect{0, 0, 16, 10}));
  const Image texture = helper->targetTexture->ReadPixels();
  EXPECT_EQ(FindPixels(texture, Color::Green()), (Rect{40, 40, 20, 20}));
  EXPECT_EQ(FindPixels(texture, Color::Blue()), (Rect{100, 40, 20, 20}));
  // All but the two squares is black, so the untagged white quad was not drawn.
  EXPECT_EQ(CountPixels(texture, Color::Black()), 160 * 100 - 800);
}

TEST_F(CameraTest, HooksComeInOrderAndOnlyForWhatIsInView) {
  std::string calls;
  const Ref<Hooks> onCamera = camera->owner().AddComponent<Hooks>();
  onCamera->before = [&] { calls += "before "; };
  onCamera->after = [&] { calls += "after "; };
  const Ref<MeshRenderer> square = MakeSquare(Color::Red());
  square->owner().AddComponent<Hooks>()->willRender = [&](Camera&) {
    // The hook runs before the object is drawn, so the new colour already shows in this same
    // frame.
    calls += "object ";
    square->sharedMaterial()->SetMainColor(Color::Green());
  };
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Green()));
  // The view reaches 8 units to either side, so at 50 the object's hook is not called although the
  // camera's still are.
  square->transform().SetPosition({50, 0, 0});
  NextPicture();
  onCamera->SetEnabled(false);
  NextPicture();
  EXPECT_EQ(calls, "before object after before after ");
}

TEST_F(CameraTest, SurvivesHooksThatRecurseOrDestroy) {
  const Ref<MeshRenderer> square = MakeSquare(Color::Red());
  square->owner().AddComponent<Hooks>()->willRender = [&](Camera& drawing) {
    // The nested call is refused with one logged error. The object is then destroyed just before
    // its own drawing, which has to be skipped.
    drawing.Render();
    DestroyImmediate(&square->owner());
  };
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Black()));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("inside its own rendering")));

  AddFilter(camera, "c");
  camera->owner().AddComponent<Hooks>()->after = [&] {
    // The screen changes size and the camera disappears while the filter's picture is still
    // pending. The frame must finish all the same and return its temporary textures.
    Screen::SetResolution(64, 64);
    DestroyImmediate(&camera->owner());
  };
  EXPECT_EQ(NextPicture().width, 64);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(CameraTest, ImageHooksFormAChainThatAFailingOneDoesNotBreak) {
  MakeSquare(Color::Red(), {0, 3, 0});
  AddFilter(camera, "c.grba");
  const Ref<Filter> middle = AddFilter(camera, "c");
  const Ref<Filter> last = AddFilter(camera, "c * 0.5");
  // The filters run in the order they were added: red becomes green, stays green, and is then
  // halved. The square is off centre, so a picture turned upside down by a step would miss it.
  EXPECT_THAT(ColorNowAt({0, 3, 0}), IsColor({0, 0.5f, 0}));

  // Taken once the chain has run, so the frames that follow must get by with the objects and
  // pooled textures that exist already.
  const int64_t created = Graphics::stats().deviceObjectsCreated;
  const int pooled = RenderTexture::temporaryCount();
  for (int i = 0; i < 40; ++i) NextPicture();
  EXPECT_EQ(Graphics::stats().deviceObjectsCreated, created);
  EXPECT_EQ(RenderTexture::temporaryCount(), pooled);

  // One filter throws and the next writes nothing. Both must hand on the picture they were given,
  // so the first filter's green arrives at full strength.
  middle->throws = true;
  last->material = nullptr;
  EXPECT_THAT(ColorNowAt({0, 3, 0}), IsColor(Color::Green()));
  EXPECT_THAT(TakeErrors(), ElementsAre("broken filter"));
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(CameraTest, AnImageHookSeesWhatLiesUnderItsViewportAndChangesNothingElse) {
  MakeSquare(Color::Red(), {0, 3, 0});
  const Ref<Camera> overlay = CopyOf(camera);
  overlay->depth = 1;
  // The overlay draws no objects and clears no colour, so its filter can only be working on what
  // the first camera left there.
  overlay->cullingMask = 0;
  overlay->clearFlags = CameraClearFlags::Depth;
  overlay->rect = {0.5f, 0.5f, 0.5f, 0.5f};
  AddFilter(overlay, "c.grba");
  const Image picture = NextPicture();
  // The red square spans x from 70 to 90, and the overlay's viewport begins at 80. Only the right
  // half passes through the filter and turns green.
  EXPECT_EQ(FindPixels(picture, Color::Red()), (Rect{70, 70, 10, 20}));
  EXPECT_EQ(FindPixels(picture, Color::Green()), (Rect{80, 70, 10, 20}));
}

TEST_F(CameraTest, TheDepthTextureHoldsTheDistanceOfOpaqueObjects) {
  MakeSquare(Color::Red(), {0, 0, -5});
  MakeShape(Mesh::Quad(), MakeMaterial(Color::Red(), Shader::kTransparent), {0, 0, -8});
  camera->farClipPlane = 20;
  camera->depthTextureMode = DepthTextureMode::Depth;
  // Red is 5 units from the camera, and 5 / 20 gives 0.25. The transparent quad is only 2 units
  // away and would give 0.1 if it wrote to the depth texture. Where nothing was drawn the distance
  // is the far plane's, which gives 1.
  AddFilter(camera, "vec4(EyeDepth(texture(_CameraDepthTexture, vUV).r) / 20.0)");
  for (const bool orthographic : {true, false}) {
    camera->orthographic = orthographic;
    EXPECT_THAT(ColorNowAt(), IsColor(Color::White() * 0.25f));
    EXPECT_THAT(ColorNowAt({4, 0, 0}), IsColor(Color::White()));
  }
}

TEST_F(CameraTest, AMirroredViewNeedsInvertedCulling) {
  MakeSquare(Color::Red(), {3, 0, 0});
  // Mirroring x reverses the winding of the triangles, so their fronts count as backs and are
  // culled until culling is inverted. The square then appears at 80 - 30 instead of 80 + 30.
  camera->SetWorldToCameraMatrix(camera->worldToCameraMatrix() * Matrix4x4::Scale({-1, 1, 1}));
  EXPECT_EQ(CountPixels(NextPicture(), Color::Red()), 0);
  Graphics::SetInvertCulling(true);
  EXPECT_EQ(FindPixels(NextPicture(), Color::Red()), (Rect{40, 40, 20, 20}));
}

TEST_F(CameraTest, MultisamplingSoftensEdges) {
  MakeSquare(Color::White(), {}, 5)->transform().SetEulerAngles({0, 0, 20});
  // Counts the pixels near gray. A white square on black has none with one sample per pixel; with
  // several, the pixels its tilted edges cross are blended.
  const auto edgePixels = [](const Image& picture) { return CountPixels(picture, Color::Gray(), 0.3f); };
  EXPECT_EQ(edgePixels(NextPicture()), 0);
  QualitySettings::antiAliasing = 4;
  EXPECT_GT(edgePixels(NextPicture()), 50);
  // The texture brings its own sample count, the last argument.
  camera->targetTexture = RenderTexture::GetTemporary(160, 100, 24, RenderTextureFormat::ARGBHalf, 4);
  NextPicture();
  EXPECT_GT(edgePixels(camera->targetTexture->ReadPixels()), 50);
}

TEST_F(CameraTest, ATargetOfSizeZeroIsOneLoggedError) {
  MakeSquare(Color::Red());
  AddFilter(camera, "c");
  camera->targetTexture = New<RenderTexture>(0, 100, 24);
  NextPicture();
  Graphics::Blit(Screen::target(), camera->targetTexture);
  Graphics::Blit(camera->targetTexture, nullptr);
  EXPECT_EQ(CountPixels(NextPicture(), Color::Red()), 0);
  // Two frames and two blits have used the texture, yet only one error may be logged.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("0 x 100")));
}

}  // namespace
}  // namespace kelt::test

namespace kelt::test {
namespace {

// The counter only grows, so the tests compare it with an earlier reading.
int64_t PicturesKept() { return Graphics::stats().picturesKept; }

// What the screen shows when the frame is drawn whole, whatever the frame before it showed.
Image WholePicture() {
  // Makes the next frame independent of what is on the screen, so it can serve as the reference
  // for a partly redrawn one.
  Pipeline::Invalidate();
  return NextPicture();
}

TEST_F(CameraTest, AFrameThatRepeatsTheLastKeepsItsPictureAndOneThatDiffersRedrawsWhatChanged) {
  const Ref<MeshRenderer> red = MakeSquare(Color::Red(), {3, 2, 0});
  const Ref<MeshRenderer> blue = MakeSquare(Color::Blue(), {-3, -2, 0});
  // The first frame makes the device's objects, which the second one does not find as the first left them.
  NextPicture();
  const Image first = NextPicture();
  const int64_t kept = PicturesKept();
  EXPECT_EQ(CountDifferences(NextPicture(), first, 0), 0);
  EXPECT_EQ(PicturesKept(), kept + 1);

  // Moving one square redraws around its old and new places; the rest stays as the last frame left it.
  red->transform().SetPosition({-1, 3, 0});
  const Image moved = NextPicture();
  // The count has not moved, so this frame was drawn and not taken over from the last.
  EXPECT_EQ(PicturesKept(), kept + 1);
  EXPECT_EQ(FindPixels(moved, Color::Red()), (Rect{60, 70, 20, 20}));
  EXPECT_EQ(FindPixels(moved, Color::Blue()), (Rect{40, 20, 20, 20}));
  EXPECT_EQ(CountDifferences(moved, WholePicture(), 0), 0);

  // A colour, a texture's pixels and the camera's background each reach the picture in the next frame.
  const Ref<Material> material = red->sharedMaterial();
  material->SetMainColor(Color::Green());
  EXPECT_EQ(FindPixels(NextPicture(), Color::Green()), (Rect{60, 70, 20, 20}));
  const Ref<Texture2D> texture = New<Texture2D>(1, 1);
  texture->SetPixel(0, 0, Color::White());
  texture->Apply();
  // The texture is multiplied by the material's colour, so that has to be white for the texture's
  // own colour to show.
  material->SetMainColor(Color::White());
  material->SetTexture("_MainTex", texture);
  EXPECT_EQ(FindPixels(NextPicture(), Color::White()), (Rect{60, 70, 20, 20}));
  texture->SetPixel(0, 0, Color::Red());
  texture->Apply();
  EXPECT_EQ(FindPixels(NextPicture(), Color::Red()), (Rect{60, 70, 20, 20}));
  camera->backgroundColor = Color::White();
  const Image white = NextPicture();
  // This point is away from both squares, so it shows the background alone.
  EXPECT_EQ(ColorAtPoint(white, camera, {6, -4, 0}), Color::White());
  EXPECT_EQ(CountDifferences(white, WholePicture(), 0), 0);
  // None of the changes since the repeated frame was mistaken for a repetition.
  EXPECT_EQ(PicturesKept(), kept + 1);
}

// Its commands would take more memory than a frame may hold, so they are drawn at once, and the picture is the same.
TEST_F(CameraTest, AFrameOfManyDrawsIsDrawnAsItGoesRatherThanHeld) {
  for (int i = 0; i < 4000; ++i) {
    // The squares form a grid of 80 by 50 that covers the view. Every third one is blue, 1334 in
    // all, which the last check relies on.
    MakeSquare(i % 3 ? Color::Red() : Color::Blue(), {(i % 80) * 0.2f - 8, (i / 80) * 0.2f - 5, 0}, 0.1f);
  }
  NextPicture();
  const Image first = NextPicture();
  const int64_t kept = PicturesKept();
  EXPECT_EQ(CountDifferences(NextPicture(), first, 0), 0);
  EXPECT_EQ(PicturesKept(), kept);
  EXPECT_GT(CountPixels(first, Color::Blue()), 1000);
}

// Its box says nothing of where a shader that moves the vertices puts them.
TEST_F(CameraTest, AChangeToADrawWhoseShaderMovesItsVerticesRedrawsTheWholeScreen) {
  const Ref<Material> shifted = MakeMaterialFromSource(R"(@shader Test/Shifted
@property _Shift color 0 0 0 0
@vertex
void main() {
  gl_Position = ClipPosition() + _Shift;
}
@fragment
void main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0); }
)");
  MakeShape(Mesh::Quad(), shifted, {-3, 0, 0});
  MakeSquare(Color::Blue(), {3, 2, 0});
  NextPicture();
  NextPicture();
  // The shift is applied in clip space, where the width runs from -1 to 1: 0.5 is a quarter of 160
  // pixels, so the square moves from x = 40 to 80 while its transform stays the same.
  shifted->SetColor("_Shift", {0.5f, 0, 0, 0});
  const Image moved = NextPicture();
  EXPECT_EQ(FindPixels(moved, Color::Green()), (Rect{80, 40, 20, 20}));
  EXPECT_EQ(CountDifferences(moved, WholePicture(), 0), 0);
}

// Bounds that a script sets need not hold the vertices, which are drawn all the same.
TEST_F(CameraTest, AChangeToAMeshWhoseBoundsWereSetByHandRedrawsAllOfIt) {
  const Ref<Mesh> mesh = New<Mesh>();
  mesh->Edit() = Mesh::Quad()->data();
  // The box is far smaller than the quad. If only the box were redrawn, the quad's outer parts
  // would stay red.
  mesh->SetBounds({{}, {0.1f, 0.1f, 0.1f}});
  const Ref<Material> material = MakeMaterial(Color::Red());
  MakeShape(mesh, material, {3, 2, 0});
  MakeSquare(Color::Blue(), {-3, -2, 0});
  NextPicture();
  NextPicture();
  material->SetMainColor(Color::Green());
  const Image green = NextPicture();
  EXPECT_EQ(FindPixels(green, Color::Green()), (Rect{100, 60, 20, 20}));
  EXPECT_EQ(CountDifferences(green, WholePicture(), 0), 0);
}

}  // namespace
}  // namespace kelt::test
