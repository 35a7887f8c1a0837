/*
 * Checks post-processing from a JSON document to the finished picture. A script hands the document
 * to the controller, which builds the volumes, loads a profile for each and gives the camera a
 * layer; pixels, reference counts and the JSON written back show the result. StartWith does this
 * in one go, while tests about timing call its parts themselves, so that they can act while loads
 * are still pending. The last test needs no picture and reads the bloom's recorded commands
 * instead.
 */
#include "platform/gfx/post/builtin_effects.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/physics/box_collider.h"
#include "platform/world/content/scenes.h"
#include "render/effect_test.h"
#include "render/post_process/custom_bloom.h"
#include "render/post_process/post_processing_controller.h"
#include "render/post_process/post_processing_data_manager.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kResources = "mirvs/postprocessing/PostProcessResources";
// The high threshold lets a white dot glow but not a darker square, and the empty Vignette is
// there to be switched.
constexpr const char* kGlow = R"({"CustomBloom": {"intensity": 10, "threshold": 0.7, "diffusion": 8}, "Vignette": {}})";
constexpr const char* kMist = R"({"CustomFog": {"heightStart": -3, "heightEnd": 3, "heightDensity": 0.2}})";
/// Just beside the dot.
constexpr Vector3 kHalo = {0.8f, 0, 0};

// "Cave" is a box around the flat camera, and "Sky" is global.
constexpr const char* kCave =
    R"({"name":"Cave","selfLayer":8,"position":{"x":1.0,"y":0.0,"z":-10.0},"rotation":{"x":0.0,"y":0.0,"z":0.0},)"
    R"("scale":{"x":2.0,"y":1.0,"z":1.0},"isGlobal":false,"blendDistance":0.5,"weight":1.0,"priority":2.0,)"
    R"("colliderSize":{"x":2.0,"y":4.0,"z":4.0},"colliderCenter":{"x":0.0,"y":0.25,"z":0.0}})";
// Leaves fields out on purpose and gives a collider size that a global volume has no use for.
constexpr const char* kSky = R"({"name": "Sky", "selfLayer": 8, "isGlobal": true, "weight": 1, "rotation": {"y": -90},
                                 "colliderSize": {"x": 9}})";

// Doubled braces are how the format string writes single ones. Several volumes are passed as one
// text with commas between them.
std::string Document(std::string_view volumes, std::string_view layers = "8") {
  return fmt::format(R"({{"layers": [{}], "volumes": [{}]}})", layers, volumes);
}

class PostProcessingTest : public EffectTest {
 protected:
  PostProcessingTest() {
    Package(kResources + std::string(".data"), R"({"type": "PostProcessResources"})");
    Package("mirvs/postprocessing/UIModelVolume.profile", R"({"Grain": {}, "Vignette": {}})");
    Package(ProfileOf("Cave") + ".profile", kGlow);
    Package(ProfileOf("Sky") + ".profile", kMist);
  }

  // The scene's name is part of the key, so a volume "Cave" in a scene "Town" loads
  // "mirvs/postprocessing/Town_Cave". The packages have to be made under the same scene as the
  // volumes.
  static std::string ProfileOf(const std::string& volume) {
    return "mirvs/postprocessing/" + Scenes::activeSceneName() + "_" + volume;
  }
  static Ref<PostProcessVolume> Volume(const std::string& name) {
    return SceneObject::Find(name)->GetComponent<PostProcessVolume>();
  }
  static void WaitForLoads() {
    // The first step lets the requests start; otherwise the count could be 0 because nothing has
    // been asked for yet.
    Step();
    // ASSERT_TRUE needs a function that returns void, and it leaves only this helper, not the
    // test.
    ASSERT_TRUE(StepUntil([] { return AssetMgr::instance().curLoadCount == 0; }));
  }

  void AddController() {
    SetGlobal("camera", camera);
    // Leaves the controller in the global "post", which the later scripts use, so this has to run
    // before Apply.
    Run("post = UIUtil.GetComponent(camera, 'PostProcessingController')");
    controller = camera->GetComponent<PostProcessingController>();
  }
  void Apply(const std::string& document) {
    // Passed as a global and not pasted into the script, so the document's quotes and braces need
    // no escaping.
    SetGlobal("document", document);
    Run("post.inPutJson = document post:InputJsonData()");
  }
  void StartWith(const std::string& document) {
    AddController();
    Apply(document);
    WaitForLoads();
  }
  // Looked up at each call, because the layer only appears when its resources have loaded.
  Ref<PostProcessLayer> layer() const { return camera->GetComponent<PostProcessLayer>(); }

  Ref<PostProcessingController> controller;
};

TEST_F(PostProcessingTest, ADotHasAHaloOnlyInsideTheVolumeAndWhileTheEffectIsOn) {
  // SetEffectEnable leaves CustomBloom as it is while there is no UI-model volume. That volume
  // hangs below "Settings", so this object comes first.
  SceneObject::Create("Settings");
  MakeSquare(Color::White(), {}, 1);
  // At 0.4 this square is below the threshold of 0.7 and must not glow.
  MakeSquare({0.4f, 0, 0}, {-5, 0, 0}, 1);
  StartWith(Document(kCave));

  const Image inside = Keep(NextPicture(), "inside");
  EXPECT_GT(RedAt(inside, kHalo), 0.2f);
  EXPECT_GT(RedAt(inside, kHalo), RedAt(inside, {2, 0, 0}) + 0.1f);
  // The two points lie equally far from the dot, so its own halo cancels out and only a glow of
  // the dim square could make a difference.
  EXPECT_LT(RedAt(inside, {-5.8f, 0, 0}), RedAt(inside, {5.8f, 0, 0}) + 0.01f)
      << "what is below the threshold does not glow";

  // The cave's box reaches from z -12 to -8 and blends over 0.5. At -13 the camera is a whole unit
  // outside, so nothing of the effect is left.
  camera->transform().SetPosition({0, 0, -13});
  EXPECT_THAT(ColorNowAt(kHalo), IsColor(Color::Black()));
  camera->transform().SetPosition({0, 0, -10});

  for (const char* call : {"post:SetEffectEnable('CustomBloom', %s)", "post:SetSwitch(%s)"}) {
    Run(text::ReplaceAll(call, "%s", "false"));
    EXPECT_THAT(ColorNowAt(kHalo), IsColor(Color::Black())) << call;
    Run(text::ReplaceAll(call, "%s", "true"));
    // Switching back on must give the very same picture, so neither switch may change any setting
    // for good.
    EXPECT_EQ(CountDifferences(NextPicture(), inside), 0) << call;
  }
}

TEST_F(PostProcessingTest, HeightFogThickensDownwardsAndWithDistance) {
  // On a black wall the red channel is the amount of fog itself.
  MakeSquare(Color::Black(), {}, 20);
  StartWith(Document(kSky));
  const Image wall = Keep(NextPicture(), "wall");
  // Height 4 is above heightEnd, where the fog has stopped.
  EXPECT_EQ(RedAt(wall, {0, 4, 0}), 0);
  EXPECT_LT(RedAt(wall, {0, 2, 0}), RedAt(wall, {0, 0, 0}));
  EXPECT_LT(RedAt(wall, {0, 0, 0}), RedAt(wall, {0, -2, 0}));
  // Height -4 is below heightStart, so the density is the full 0.2. Over 10 units that gives 1 -
  // exp(-2), about 0.86, less a little because the distance counts from the near plane.
  EXPECT_NEAR(RedAt(wall, {0, -4, 0}), 1 - std::exp(-0.2f * (10 - camera->nearClipPlane)), 0.01f);
  // The wall for the depth texture and for the picture, and the fog's two passes.
  EXPECT_EQ(DrawCallsOfATidyFrame(), 4);

  LookOverAFloor();
  const Image floor = Keep(NextPicture(), "floor");
  EXPECT_GT(RedAt(floor, {0, 0, -0.5f}), RedAt(floor, {0, 0, -6}) + 0.1f);
}

TEST_F(PostProcessingTest, WithoutTheShadersThePictureIsUnchanged) {
  MakeSquare(Color::White());
  const Image plain = NextPicture();
  DropShaders();
  StartWith(Document(fmt::format("{},{}", kCave, kSky)));
  // Makes sure the profiles did arrive, or the picture would be unchanged for the wrong reason.
  ASSERT_TRUE(Volume("Cave")->sharedProfile && Volume("Sky")->sharedProfile);
  EXPECT_EQ(CountDifferences(NextPicture(), plain), 0);
}

TEST_F(PostProcessingTest, TheDocumentRoundTrips) {
  // Of these layers 30 has no name, and -1 and 99 lie outside the 32 that exist, so only 9 is
  // kept; the 8 in the output does not come from this list.
  StartWith(Document(fmt::format("{},{}", kCave, kSky), "30, 9, -1, 99"));
  // A local volume needs a box to be inside of, and as a trigger it does not block anything. The
  // global one gets none, which is why its size is written as zero.
  EXPECT_TRUE(Volume("Cave")->GetComponent<BoxCollider>()->isTrigger());
  EXPECT_FALSE(Volume("Sky")->GetComponent<BoxCollider>());

  const auto written = Eval<std::string>("post:OutPutJsonData() or post.outPutJson");
  const Json document = Json::Parse(written);
  const Json zero = Json::Parse(R"({"x": 0.0, "y": 0.0, "z": 0.0})");
  EXPECT_EQ(document["position"].Dump(), zero.Dump());
  EXPECT_EQ(document["layers"].Dump(), "[8,9]") << "layer 30 has no name";
  EXPECT_EQ(document["volumes"].At(size_t{0}).Dump(), Json::Parse(kCave).Dump());
  // -90 and 270 degrees are the same turn, and the angle is written as the positive one.
  EXPECT_NEAR(document["volumes"].At(1)["rotation"]["y"].AsFloat(), 270, 0.01f);
  EXPECT_EQ(document["volumes"].At(1)["colliderSize"].Dump(), zero.Dump());

  // The output is fed back in and must come out as the same text, so saving again and again does
  // not drift.
  Apply(written);
  controller->OutPutJsonData();
  EXPECT_EQ(controller->outPutJson, written);
}

TEST_F(PostProcessingTest, ASecondDocumentInMidLoadDoesNoHarm) {
  MakeSquare(Color::White(), {}, 1);
  AddController();
  // No step runs between the two documents, so the loads for the first are still open when the
  // second replaces its volumes.
  Apply(Document(fmt::format("{},{}", kCave, kSky)));
  Apply(Document(kCave));
  WaitForLoads();
  EXPECT_EQ(FindObjectsOfType<PostProcessVolume>().size(), 1u);
  EXPECT_EQ(ReferencesTo(ProfileOf("Sky")), 0);
  // The cave's profile was asked for twice but may be held only once; the sky's must be given
  // back, since its volume is gone.
  EXPECT_EQ(ReferencesTo(ProfileOf("Cave")), 1);
  EXPECT_GT(ColorNowAt(kHalo).r, 0.2f);
}

TEST_F(PostProcessingTest, WhatArrivesForTheDeadIsGivenBack) {
  const Ref<SceneObject> settings = SceneObject::Create("Settings");
  AddController();
  controller->CreateUIModelVolume();
  PostProcessingDataManager::Instance().HandleLayer("Town");
  // The list is complete before the first object dies, so the search by name still finds its
  // target. All three go while loads for them are pending.
  for (const auto& doomed : {settings, Ref(&camera->owner()), SceneObject::Find("PostProcessLayer")})
    DestroyImmediate(doomed);
  WaitForLoads();
  EXPECT_EQ(ReferencesTo(kResources), 0);
  EXPECT_EQ(ReferencesTo("mirvs/postprocessing/UIModelVolume"), 0);
}

TEST_F(PostProcessingTest, BadDocumentsChangeNothingAndMissingArraysAreEmpty) {
  StartWith(Document(kCave, "9"));
  const Ref<PostProcessVolume> cave = Volume("Cave");
  // Text that holds no object is passed over without an error.
  for (const char* ignored : {"", "null", "7"}) Apply(ignored);
  Run("post.inPutJson = nil post:InputJsonData() post:HandleLayer(nil) post:HandleVolume(nil)");
  EXPECT_ANY_THROW(Apply("{\"layers\": ["));
  // The layers are fine but the weight is not a number. The call must fail before the old volumes
  // are touched, so the cave is still there afterwards.
  EXPECT_ANY_THROW(Apply(R"({"layers": [10], "volumes": [{"weight": "heavy"}]})"));
  EXPECT_TRUE(cave);

  // A document without volumes is valid and means none, so the old cave goes.
  Apply(R"({"layers": [4]})");
  Apply(R"({"volumes": null})");
  EXPECT_FALSE(cave);
  EXPECT_TRUE(controller->GetHasPostData());
  // Only Water, layer 4, comes from the last list of layers; the mask holds the other two as well.
  EXPECT_EQ(layer()->volumeLayer, Layers::GetMask({"Water", "PostProcess", "UIModel"}));
}

TEST_F(PostProcessingTest, QuickStartDuringTheLoadLeavesOneLayerThatFollowsTheSwitches) {
  AddController();
  // The switch is set before there is a layer, and there is post data as soon as QuickStart
  // returns, without waiting for a load.
  Run("assert(not post:GetHasPostData()) post:SetSwitch(false) post:QuickStart() assert(post:GetHasPostData())");
  EXPECT_TRUE(Volume("PostProcess/process1")->isGlobal);
  WaitForLoads();
  // The controller and QuickStart both want a layer, but the camera may end up with one only.
  EXPECT_EQ(camera->owner().GetComponents<PostProcessLayer>().size(), 1u);
  EXPECT_TRUE(layer()->resources());
  EXPECT_FALSE(layer()->enabled());
  Run("post:SetAntialiasing(2) assert(post:GetAntialiasing() == 2)");
  EXPECT_EQ(layer()->antialiasingMode, PostProcessAntialiasing::SubpixelMorphological);
}

TEST_F(PostProcessingTest, TheScriptsAntialiasingSmoothsTheStepsOfAnEdge) {
  // The tilt gives the edges steps for the smoothing to work on.
  MakeSquare(Color::White(), {}, 4)->transform().SetEulerAngles({0, 0, 20});
  StartWith(Document(""));
  const Image hard = NextPicture();
  const auto shaded = [](const Image& picture) {
    return picture.width * picture.height - CountPixels(picture, Color::White()) - CountPixels(picture, Color::Black());
  };
  // Without antialiasing there are only two colours, so the pixels counted further down owe their
  // shade to the mode.
  ASSERT_EQ(shaded(hard), 0);
  std::vector<Image> pictures;
  for (const char* mode : {"1", "2"}) {
    Run(fmt::format("post:SetAntialiasing({})", mode));
    pictures.push_back(Keep(NextPicture(), mode));
    EXPECT_GT(shaded(pictures.back()), 100) << mode;
  }
  EXPECT_GT(CountDifferences(pictures[0], pictures[1]), 20) << "the two modes shade differently";

  // The script changes the settings through the layer, and the C++ side must see the same objects.
  SetGlobal("layer", layer());
  Run(R"(layer.subpixelMorphologicalAntialiasing.quality = SubpixelMorphologicalAntialiasingQuality.Low
         layer.fastApproximateAntialiasing.fastMode = true)");
  EXPECT_EQ(layer()->subpixelMorphologicalAntialiasing.quality, SubpixelMorphologicalAntialiasing::Quality::Low);
  EXPECT_TRUE(layer()->fastApproximateAntialiasing.fastMode);
  // Mode 0 turns the smoothing off again and must give back exactly the first picture.
  Run("post:SetAntialiasing(0)");
  EXPECT_EQ(CountDifferences(NextPicture(), hard), 0);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(PostProcessingTest, ProfilesThatLoadLaterFollowOnlyTheBuiltInSwitches) {
  AddController();
  // There are no volumes yet. The value in effectSwitch is kept for profiles that come later, the
  // call for CustomBloom is not, and the unknown name adds no entry.
  Run("post.effectSwitch.Vignette = false post:SetEffectEnable('CustomBloom', false) post:SetEffectEnable('No', true)");
  EXPECT_EQ(controller->effectSwitch.size(), 13u);
  Apply(Document(fmt::format("{},{}", kCave, kSky)));
  WaitForLoads();
  const auto isActive = [](const char* volume, const char* effect) {
    return Volume(volume)->sharedProfile->GetSetting(effect)->active;
  };
  EXPECT_FALSE(isActive("Cave", "Vignette"));
  EXPECT_TRUE(isActive("Cave", "CustomBloom"));
  controller->SetEffectEnable("CustomBloom", false);
  EXPECT_TRUE(isActive("Cave", "CustomBloom")) << "there is no UI-model volume";

  SceneObject::Create("Settings");
  controller->CreateUIModelVolume();
  WaitForLoads();
  EXPECT_EQ(Volume("Settings/UIModelVolume")->owner().layer(), Layers::NameToLayer("UIModel"));
  EXPECT_FALSE(isActive("UIModelVolume", "Vignette"));
  // One call reaches the scene's volumes and the UI-model volume alike.
  controller->SetEffectEnable("Vignette", true);
  EXPECT_TRUE(isActive("UIModelVolume", "Vignette") && isActive("Cave", "Vignette"));
  // The names come in the order of the volumes and once each: two from the cave, one from the sky,
  // then Grain, as the UI-model profile's Vignette is listed already.
  EXPECT_THAT(Eval<std::vector<std::string>>("post:GetShowEffectToggles()"),
              ElementsAre("CustomBloom", "Vignette", "CustomFog", "Grain"));
}

TEST_F(PostProcessingTest, TheDataManagerRebuildsWhatItSaved) {
  StartWith(Document(fmt::format("{},{}", kCave, kSky), "9"));
  // A volume without a profile is left out when the scene is saved, so only the cave comes back.
  Volume("Sky")->sharedProfile = nullptr;
  SetGlobal("scene", Scenes::activeSceneName());
  Run("data = PostProcessingDataManager.Instance data:SaveCurrentSceneData() data:LoadSceneData(scene)");
  WaitForLoads();
  // The load replaces the scene's camera with an object of its own, which stands where the camera
  // stood.
  EXPECT_FALSE(camera);
  const auto rebuilt = SceneObject::Find("PostProcessLayer")->GetComponent<PostProcessLayer>();
  EXPECT_EQ(rebuilt->volumeLayer, Layers::GetMask({"PostProcess", "UIModel"}));
  EXPECT_EQ(rebuilt->transform().position(), (Vector3{0, 0, -10}));
  EXPECT_TRUE(Volume("PostProcess/Cave")->sharedProfile);
  EXPECT_FALSE(SceneObject::Find("Sky"));

  // A scene without saved data still gets a layer, but no volumes.
  Run("data:LoadSceneData('Unknown')");
  EXPECT_EQ(FindObjectOfType<PostProcessLayer>()->volumeLayer, Layers::GetMask({"PostProcess"}));
  EXPECT_FALSE(FindObjectOfType<PostProcessVolume>());
  // Defaults go only into settings of the right type, so a bloom handed to the colour grading call
  // gives nil. 0.5 is exact as a float and can be compared directly; 0.2 and 0.3 are not and need
  // a tolerance.
  Run(R"(local bloom = data:SetBloomDefault(data:CreateNewEffect('Bloom'))
         assert(bloom.name == 'Bloom' and bloom.enabled and bloom.threshold == 0.5 and bloom.fastMode)
         assert(data:SetColorGradingDefault(bloom) == nil and data:CheckIsIgnoreScene('MyInitScene2'))
         local grading = data:SetColorGradingDefault(data:CreateNewEffect('ColorGrading'))
         assert(grading.gradingMode == GradingMode.LowDefinitionRange)
         assert(math.abs(grading.temperature - 0.2) < 1e-6 and math.abs(grading.tint - 0.3) < 1e-6))");
  EXPECT_THAT(ErrorOf("data:CreateNewEffect('No')"), HasSubstr("no effect"));
}

TEST_F(PostProcessingTest, TheBloomsPyramidFollowsTheScreenAndTheDiffusion) {
  // The first level is half the screen, and the expected depths fit log2 of its longer side plus
  // the diffusion minus 10, with 1 as the least. For 128 x 6 that is 6 + 7 - 10 = 3 levels: 64x3,
  // 32x1 and 16x1. A diffusion of 99 counts as 10, so 9 x 9 gets 2 levels. In double-wide stereo
  // the first level keeps the full width of 10.
  struct Case {
    int width, height;
    float diffusion;
    bool stereo;
    const char* commands;
  };
  // A level is "width x height", and a blit its pass in brackets.
  const Case cases[] = {
      {2, 2, 7, false, "1x1 1x1 [0] [3] "},
      {128, 6, 7, false, "64x3 64x3 [0] 32x1 32x1 [1] 16x1 16x1 [1] [2] [2] [3] "},
      {9, 9, 99, false, "4x4 4x4 [0] 2x2 2x2 [1] [2] [3] "},
      {10, 4, 10, true, "10x2 10x2 [0] 6x1 6x1 [1] [2] [3] "},
  };
  const Ref<effects::CustomBloom> settings = New<effects::CustomBloom>();
  settings->intensity.value = 10;
  // One renderer serves all cases, so nothing from a deep pyramid may carry over into a shallow
  // one.
  effects::CustomBloomRenderer renderer;
  renderer.SetSettings(settings);
  renderer.Init();
  for (const Case& c : cases) {
    settings->diffusion.value = c.diffusion;
    PostProcessRenderContext context{.screenWidth = c.width, .screenHeight = c.height, .doubleWideStereo = c.stereo};
    renderer.Render(context);
    std::string commands;
    // Goes up with a texture taken and down with one released. Each level takes two of the same
    // size, and a count other than 0 at the end would be a leak.
    int held = 0;
    for (const CommandBuffer::Command& command : context.command.commands()) {
      if (const auto* get = std::get_if<CommandBuffer::GetTemporary>(&command)) {
        commands += fmt::format("{}x{} ", get->width, get->height);
        ++held;
      } else if (const auto* blit = std::get_if<CommandBuffer::Blit>(&command)) {
        commands += fmt::format("[{}] ", blit->pass);
        // The values are the ones recorded with this blit. Only the last pass, 3, gets an
        // intensity, and the setting of 10 arrives there as 1.
        EXPECT_EQ(blit->sheet.properties.GetFloat("_Intensity"), blit->pass == 3 ? 1 : 0);
      }
      held -= std::holds_alternative<CommandBuffer::ReleaseTemporary>(command);
    }
    EXPECT_EQ(commands, c.commands);
    EXPECT_EQ(held, 0);
  }
}

}  // namespace
}  // namespace kelt::test
