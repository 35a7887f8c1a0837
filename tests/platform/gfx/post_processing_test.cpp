/*
 * Checks how volumes blend effect settings for a camera's layer, and how a custom effect draws
 * with the result. The fixture puts a layer on the camera and makes the camera the trigger that
 * local volumes measure from. Tests change volumes and read the blend again with no frame between,
 * so it has to follow the volumes as they stand. The last test registers its own effect and judges
 * it by pixels, draw calls and reported errors.
 */
#include "platform/gfx/post/builtin_effects.h"
#include "platform/gfx/post/effect_types.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/physics/box_collider.h"
#include "support/drawing_test.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Wash : PostProcessEffectSettings {
  Parameter<Color> color{this, Color::Black()};
  // When set, Render skips allocating _Mask but still draws to it, which brings about the error
  // that the last test expects.
  Parameter<bool> forgetsItsTarget{this, false};
};

// Adds its colour where there is an object, by way of a named temporary.
class WashRenderer : public PostProcessEffectRenderer<Wash> {
  void Init() override {
    shader_ = New<Shader>(R"(@shader Wash
      uniform sampler2D _MainTex, _Mask, _CameraDepthTexture;
      uniform vec4 _Color;
      @pass
      @fragment
      void main() { fragColor = _Color * float(texture(_CameraDepthTexture, vUV).r < 1.0); }
      @pass
      @fragment
      void main() { fragColor = texture(_MainTex, vUV) + texture(_Mask, vUV); })");
  }
  // The first pass reads _CameraDepthTexture to tell objects from the empty background, where
  // depth stays at 1.
  DepthTextureMode GetCameraFlags() const override { return DepthTextureMode::Depth; }
  void Render(PostProcessRenderContext& context) override {
    const PropertyId mask = "_Mask";
    PropertySheet& sheet = context.propertySheets.Get(shader_);
    context.command.BeginSample("Wash");
    if (!settings().forgetsItsTarget) context.GetScreenSpaceTemporaryRT(mask, 0, context.sourceFormat);
    sheet.properties.SetColor("_Color", settings().color);
    context.command.BlitFullscreenTriangle({}, mask, sheet, 0);
    // The blit above must already have taken _Color, since this empties the sheet before the
    // second pass.
    sheet.properties.Clear();
    context.command.BlitFullscreenTriangle(context.source, context.destination, sheet, 1);
    context.command.EndSample("Wash");
  }

  Ref<Shader> shader_;
};

class PostProcessingTest : public DrawingTest {
 protected:
  PostProcessingTest() {
    layer->volumeLayer = 1;
    layer->volumeTrigger = &camera->transform();
  }

  template <class Settings>
  static std::pair<Ref<PostProcessVolume>, Ref<Settings>> MakeVolume(std::string_view effect) {
    const auto volume = SceneObject::Create("Volume")->AddComponent<PostProcessVolume>();
    volume->isGlobal = true;
    volume->sharedProfile = New<PostProcessProfile>();
    return {volume, volume->sharedProfile->AddSettings(effect).As<Settings>()};
  }

  const Bloom& blended() { return *layer->GetSettings("Bloom").As<Bloom>(); }

  Ref<PostProcessLayer> layer = camera->owner().AddComponent<PostProcessLayer>();
};

TEST_F(PostProcessingTest, VolumesBlendWhatTheyOverrideByPriorityAndWeight) {
  const auto [upper, upperBloom] = MakeVolume<Bloom>("Kelt.PostProcessing.Bloom, Kelt");
  const auto [lower, lowerBloom] = MakeVolume<Bloom>("Bloom");
  upper->priority = 1;
  upper->weight = 0.25f;
  upperBloom->intensity.Override(10);
  // Set without Override, so the blend must ignore it and keep the default of 1.
  upperBloom->threshold.value = 99;
  upperBloom->fastMode.Override(true);
  lowerBloom->intensity.Override(2);
  // Lower applies first at full weight, then upper goes a quarter of the way from 2 to 10: 2 + 8 *
  // 0.25 = 4.
  EXPECT_EQ(blended().intensity, 4);
  EXPECT_EQ(blended().threshold, 1);
  EXPECT_TRUE(blended().fastMode);

  lowerBloom->active = false;
  // Without lower, upper blends from the default of 0: 10 * 0.25 = 2.5.
  EXPECT_EQ(blended().intensity, 2.5f);
  // Layer 9 is outside volumeLayer, so upper drops out too and no volume is left to enable the
  // effect.
  upper->owner().SetLayer(9);
  EXPECT_FALSE(blended().enabled);
  EXPECT_FALSE(PostProcessEffectTypes::Find("Other.Bloom"));
}

TEST_F(PostProcessingTest, ABoxVolumeFadesOverItsBlendDistance) {
  const auto [volume, bloom] = MakeVolume<Bloom>("Bloom");
  bloom->intensity.Override(1);
  volume->isGlobal = false;
  volume->blendDistance = 4;
  volume->owner().AddComponent<BoxCollider>()->SetSize({10, 10, 10});
  // The box reaches to x = 5. At 7 the distance is 2 of 4, and the falloff is quadratic: 1 - 4 /
  // 16 = 0.75. At 9.5 the distance of 4.5 is past the blend.
  for (const auto& [x, intensity] : {std::pair(4.0f, 1.0f), {7.0f, 0.75f}, {9.5f, 0.0f}}) {
    camera->transform().SetPosition({x, 0, 0});
    EXPECT_NEAR(blended().intensity, intensity, 1e-4) << x;
  }
}

TEST_F(PostProcessingTest, ACustomEffectDrawsWhileAVolumeEnablesIt) {
  PostProcessEffectTypes::Add<Wash, WashRenderer>("Test.Wash");
  MakeSquare(Color::Red(), {0, 2, 0});
  EXPECT_EQ(DrawCallsOfAFrame(), 1);

  const auto [volume, wash] = MakeVolume<Wash>("Wash");
  wash->color.Override(Color::Green());
  volume->weight = 0.5f;
  // Half weight takes black halfway to green, and adding that to the red square gives {1, 0.5, 0}.
  EXPECT_EQ(FindPixels(NextPicture(), {1, 0.5f, 0}), (Rect{70, 60, 20, 20}));
  // Render never releases _Mask itself, so the count is zero only if it is released after the
  // effect has drawn.
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);

  // A bool does not fade: it takes effect even at the weight of 0.5.
  wash->forgetsItsTarget.Override(true);
  EXPECT_THAT(ColorNowAt({0, 2, 0}), IsColor(Color::Red()));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Wash uses the temporary \"_Mask\"")));
  layer->SetEnabled(false);
  EXPECT_EQ(DrawCallsOfAFrame(), 1);
}

}  // namespace
}  // namespace kelt::test
