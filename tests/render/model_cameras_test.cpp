/*
 * Checks the components that show a 3D model inside the UI: a camera below a widget looks at a
 * square, and its picture goes into the widget's texture or appears with a fading reflection.
 * AddView builds a new widget, camera and model at each call and points the fixture's members at
 * the newest ones, which several tests rely on. Post-processing layers arrive only once their
 * resources have loaded, so tests wait for them. Counts of temporary textures and asset references
 * show whether a component gives back what it took.
 */
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "render/cameras/hero_animation_camera.h"
#include "render/cameras/ui_model_reflection_camera.h"
#include "render/post_process/custom_bloom.h"
#include "render/post_process/post_processing_controller.h"
#include "render/render_test.h"
#include "support/ui_stage.h"

namespace kelt::test {
namespace {

// A UI that is 1500 units high, on a screen of 300 pixels.
class ModelCamerasTest : public RenderTest {
 protected:
  ModelCamerasTest() {
    // 1500 units on 300 pixels make 5 units to a pixel, the factor behind the screen rectangles
    // expected below.
    ui.root->scaling = UiRoot::Scaling::FixedHeight;
    ui.root->designHeight = 1500;
    camera->depth = -1;
    Package("Mirvs/PostProcessing/PostProcessResources.data", R"({"type": "PostProcessResources"})");
    Package("Mirvs/PostProcessing/UIModelVolume.profile", "{}");
    Step();
  }

  /// A widget of 200 x 300 with a camera below it, which sees a red square a third of its view high.
  template <class View>
  Ref<View> AddView() {
    // Replaces the members; the widget and model of an earlier call live on, but the fixture no
    // longer refers to them.
    widget = ui.Add<TextureWidget>();
    widget->SetSize(200, 300);
    const Ref<Camera> lens = ui.Add<Camera>(widget);
    lens->orthographic = true;
    // This is half the height, so the view is 6 units high and a third of it is 2.
    lens->orthographicSize = 3;
    // Lower than the main camera's -1, so the model is drawn first and its picture is ready for
    // what follows.
    lens->depth = -2;
    lens->backgroundColor = Color::Clear();
    lens->cullingMask = Layers::GetMask({"UIModel"});
    model = MakeSquare(Color::Red(), {0, 0, 5});
    model->owner().SetLayer(Layers::NameToLayer("UIModel"));
    // The model moves with its camera, which matters when a hero camera goes to its slot far away,
    // and it is destroyed with it.
    model->transform().SetParent(&lens->transform());
    // The component comes last, when the widget, the camera and the model are in place.
    return lens->owner().AddComponent<View>();
  }

  /// Adds the controller, and drops what it has loaded so that the next layer has to wait for its resources.
  Ref<PostProcessingController> AddController() {
    const auto controller = camera->owner().AddComponent<PostProcessingController>();
    EXPECT_TRUE(StepUntil([&] { return static_cast<bool>(camera->GetComponent<PostProcessLayer>()); }));
    Resourcer::Recycle("mirvs/postprocessing/postprocessresources");
    return controller;
  }

  // A timeout is recorded as a failure but does not end the test; the caller then gets an empty
  // reference.
  static Ref<PostProcessLayer> WaitForLayer(const Component& view) {
    EXPECT_TRUE(StepUntil([&] { return static_cast<bool>(view.GetComponent<PostProcessLayer>()); }));
    return view.GetComponent<PostProcessLayer>();
  }

  UiStage ui;
  Ref<TextureWidget> widget;
  Ref<MeshRenderer> model;
};

TEST_F(ModelCamerasTest, AModelShowsInATextureOfTheWidgetsScaledSize) {
  SetGlobal("view", AddView<UITextureCamera>());
  Step();
  // The widget grows to 400 x 600 units, which is 80 x 120 pixels. A third of 120 is 40, and
  // centred on (200, 150) the square starts at (180, 130).
  EXPECT_EQ(FindPixels(Keep(NextPicture()), Color::Red()), (Rect{180, 130, 40, 40}));
  EXPECT_EQ(widget->width(), 400);
  EXPECT_EQ(widget->texture()->height(), 600);

  // The same doubling applies to a size set by hand: 400 x 600 becomes 800 x 1200.
  Run("view:SetOriginTextureSize(400, 600)");
  EXPECT_EQ(widget->texture()->width(), 800);
  EXPECT_EQ(widget->height(), 1200);
  Run("view:ClearCameraTexture()");
  EXPECT_FALSE(widget->owner().activeSelf());
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);

  const Ref<TextureWidget> other = ui.Add<TextureWidget>();
  SetGlobal("other", other);
  // The texture takes the size of its new widget, so its width is 200 and not the 800 from before.
  // The old widget must let go of it.
  Run("view:CreateCameraTexture() view:ChangeTargetTexture(other)");
  EXPECT_FALSE(widget->texture());
  EXPECT_EQ(other->texture()->width(), 200);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 1);
  // The camera is a child of the first widget and goes with it. The view must then clear the
  // texture from a widget that lives on, or that widget would show a released one.
  DestroyImmediate(&widget->owner());
  EXPECT_FALSE(other->texture());
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(ModelCamerasTest, TheWidgetMayComeLater) {
  const auto view = SceneObject::Create()->AddComponent<Camera>()->owner().AddComponent<UITextureCamera>();
  // There is no widget to size yet, so this must do no harm; the later width of 200 shows that the
  // 10 is not used either.
  view->SetOriginTextureSize(10, 10);
  Step();
  widget = ui.Add<TextureWidget>();
  view->ChangeTargetTexture(widget);
  EXPECT_EQ(widget->texture()->width(), 200);
}

TEST_F(ModelCamerasTest, PostProcessingNeedsAControllerAndAddsOneLayer) {
  const auto view = AddView<UITextureCamera>();
  SetGlobal("view", view);
  // Without a controller the property refuses to turn on and still reads false.
  Run("view.usePostProcess = true assert(not view.usePostProcess)");

  AddController();
  Run("view.usePostProcess = true view.usePostProcess = true");
  // A second view asks for a layer and dies before the resources arrive. The member widget is the
  // second view's by now, so the first view is untouched.
  AddView<UITextureCamera>()->SetUsePostProcess(true);
  DestroyImmediate(&widget->owner());
  const Ref<PostProcessLayer> layer = WaitForLayer(*view);
  EXPECT_EQ(view->owner().GetComponents<PostProcessLayer>().size(), 1u);
  EXPECT_EQ(layer->volumeLayer, Layers::GetMask({"UIModel"}));
  EXPECT_TRUE(layer->enabled());
  Run("view.postProcessSwitch = false");
  EXPECT_FALSE(layer->enabled());
}

TEST_F(ModelCamerasTest, AModelCamerasLayerDrawsTheUIModelVolumesEffectsAndAntialiasingIntoItsTexture) {
  AddController();
  const auto view = AddView<UITextureCamera>();
  // White lies above the glow's threshold of 0.7, so the square's edge can spill light to the
  // point beside it.
  model->SetSharedMaterial(MakeMaterial(Color::White()));
  view->SetUsePostProcess(true);
  const Ref<PostProcessLayer> layer = WaitForLayer(*view);
  const auto picture = [&](const std::string& label) {
    Step();
    return Keep(widget->texture().As<RenderTexture>()->ReadPixels(), label);
  };
  // The square is 200 pixels across, in the middle of a texture of 400 x 600.
  const Vector2 beside = {315, 300};
  // The square ends at column 300, so this point is 15 pixels outside it and black until something
  // glows.
  EXPECT_THAT(ColorAt(picture("plain"), beside), IsColor(Color::Black()));

  const auto volume = SceneObject::Create("UIModelVolume")->AddComponent<PostProcessVolume>();
  volume->owner().SetLayer(Layers::NameToLayer("UIModel"));
  volume->isGlobal = true;
  volume->sharedProfile = New<PostProcessProfile>();
  const auto glow = volume->sharedProfile->AddSettings("CustomBloom").As<effects::CustomBloom>();
  glow->intensity.Override(10);
  glow->threshold.Override(0.7f);
  glow->diffusion.Override(8);
  EXPECT_GT(ColorAt(picture("glow"), beside).r, 0.05f);
  EXPECT_FALSE(camera->GetComponent<PostProcessLayer>()->GetSettings("CustomBloom")->enabled)
      << "the main camera's layer leaves the UI-model volume alone";

  DestroyImmediate(&volume->owner());
  // A tilted edge crosses pixels at an angle. Without smoothing they are still purely black or
  // white, so any other shade comes from the antialiasing.
  model->transform().SetLocalEulerAngles({0, 0, 20});
  const auto shaded = [](const Image& image) {
    return image.width * image.height - CountPixels(image, Color::Black()) - CountPixels(image, Color::White());
  };
  EXPECT_EQ(shaded(picture("hard")), 0);
  layer->antialiasingMode = PostProcessAntialiasing::SubpixelMorphological;
  EXPECT_GT(shaded(picture("antialiased")), 300);
  // The one that remains is the view's own texture; the layer's working textures are all returned.
  EXPECT_EQ(RenderTexture::temporariesInUse(), 1);
}

TEST_F(ModelCamerasTest, TheReflectionHangsBelowTheModelAndFades) {
  const std::string key = "mirvs/materials/uimodelreflection";
  PackageFromSample(key);
  AddView<UIModelReflectionCamera>();
  Step();
  // The first view dies while its material may still be loading. Its request must not keep a
  // reference, which the count at the end would show.
  DestroyImmediate(&widget->owner());
  const auto view = AddView<UIModelReflectionCamera>();
  // The square's lower edge is a third of the way up.
  view->yStart = 1.0f / 6;
  view->yEnd = -0.5f;
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(view->material); }));
  Step();

  const Image picture = Keep(NextPicture());
  EXPECT_EQ(view->material->GetFloat("_ClipY"), 0);
  EXPECT_NEAR(view->material->GetFloat("_StartY"), 1.0f / 3, 1e-5);
  EXPECT_THAT(ColorAt(picture, {200, 150}), IsColor(Color::Red()));
  // The view covers rows 90 to 210 and the square's lower edge is at 130. The reflection fades
  // evenly over the 40 rows below: row 120 keeps 1 - 10/40 = 0.75, and row 100 keeps 1 - 30/40 =
  // 0.25.
  EXPECT_THAT(ColorAt(picture, {200, 120}), IsColor({0.75f, 0, 0}, 0.05f));
  EXPECT_THAT(ColorAt(picture, {200, 100}), IsColor({0.25f, 0, 0}, 0.05f));
  // Half of the view is row 150, so row 140 is cut away although it lies inside the square.
  view->clipY = 0.5f;
  EXPECT_THAT(ColorAt(NextPicture(), {200, 140}), IsColor(Color::Black()));

  DestroyImmediate(view);
  EXPECT_EQ(ReferencesTo(key), 0);
}

TEST_F(ModelCamerasTest, WithoutItsMaterialTheReflectionPassesThePictureOn) {
  const auto view = AddView<UIModelReflectionCamera>();
  view->yStart = 1.0f / 6;
  view->yEnd = -0.5f;
  // The failed load is answered with an error.
  ASSERT_TRUE(StepUntil([&] { return !log.errors().empty(); }));
  EXPECT_THAT(log.errors(), testing::Contains(testing::HasSubstr("mirvs/materials/uimodelreflection")));
  log.Clear();
  Step();
  EXPECT_FALSE(view->material);

  const Image picture = Keep(NextPicture());
  EXPECT_EQ(FindPixels(picture, Color::Red()), (Rect{180, 130, 40, 40}));
  // With a reflection this row, 20 below the edge, would be half red.
  EXPECT_THAT(ColorAt(picture, {200, 110}), IsColor(Color::Black()));
}

TEST_F(ModelCamerasTest, HeroCamerasTakeFreeSlotsAndTheScriptsAntiAliasing) {
  HostLua();
  Run("QualitySetting = {GetTextureAntiAliasing = function() return 4 end}");
  // A braced list is evaluated from left to right, so the views take their slots in the order of
  // the vector.
  const std::vector views = {AddView<HeroAnimationCamera>(), AddView<HeroAnimationCamera>(),
                             AddView<HeroAnimationCamera>()};
  views[1]->SetEnabled(false);
  // Clearing frees the second slot, and the fourth view takes it: x is 200000 and not 400000.
  views[1]->ClearCameraTexture();
  const auto fourth = AddView<HeroAnimationCamera>();
  model->SetSharedMaterial(MakeMaterial(Color::Green()));
  EXPECT_EQ(views[2]->transform().localPosition().x, 300000);
  EXPECT_EQ(fourth->transform().localPosition().x, 200000);
  EXPECT_EQ(HeroAnimationCamera::index, 3);
  // This view no longer holds a slot. Its end must not free the one that the fourth view has taken
  // over.
  DestroyImmediate(&views[1]->owner());
  Step();

  const auto texture = widget->texture().As<RenderTexture>();
  EXPECT_EQ(texture->antiAliasing(), 4);
  // The texture keeps the widget's 200 x 300 here. A third of 300 is 100, so the square starts at
  // (50, 100).
  EXPECT_EQ(FindPixels(Keep(texture->ReadPixels()), Color::Green(), 0.5f), (Rect{50, 100, 100, 100}));
  EXPECT_EQ(fourth->GetOriginImgSize(), (Vector3{200, 300, 0}));

  fourth->ClearCameraTexture();
  EXPECT_FALSE(fourth->heroCamera()->enabled());
  // The fourth view has already been cleared, so destroying it must not count its slot down again;
  // the index has to end at exactly 0.
  for (const auto& view : {views[0], views[2], fourth}) DestroyImmediate(&view->owner());
  EXPECT_EQ(HeroAnimationCamera::index, 0);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(ModelCamerasTest, AHeroCamerasPostProcessingFollowsThreeSwitches) {
  const Ref<PostProcessingController> controller = AddController();
  // Switched off before the layer exists, so the layer has to pick the state up when it arrives.
  controller->SetSwitch(false);
  const auto view = AddView<HeroAnimationCamera>();
  const Ref<PostProcessLayer> layer = WaitForLayer(*view);
  // A changed switch is looked at after one step, when the view has had a frame to pass it on to
  // its layer.
  const auto runsNext = [&] {
    Step();
    return layer->enabled();
  };
  EXPECT_FALSE(runsNext());
  controller->SetSwitch(true);
  EXPECT_TRUE(runsNext());
  view->ClearCameraTexture();
  EXPECT_FALSE(runsNext());
  view->CreateCameraTexture();
  EXPECT_TRUE(runsNext());
  view->setUsePostProcess = false;
  EXPECT_FALSE(runsNext());
}

}  // namespace
}  // namespace kelt::test
