#include "platform/gfx/gfx_types.h"
#include "platform/gfx/post/builtin_effects.h"
#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/post/effect_types.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/world/transform.h"

namespace kelt {
namespace {

template <class Settings>
EffectDescription<Settings> Builtin(reflect::Registry& types, std::string_view name) {
  return {types, PostProcessEffectTypes::Find(name)->fullName};
}

void DescribeBuiltinEffects(reflect::Registry& types) {
  types.Enum<GradingMode>("GradingMode", {{"LowDefinitionRange", GradingMode::LowDefinitionRange},
                                          {"HighDefinitionRange", GradingMode::HighDefinitionRange}});
  Builtin<AmbientOcclusion>(types, "AmbientOcclusion")
      .Add<&AmbientOcclusion::intensity>("intensity")
      .Add<&AmbientOcclusion::color>("color");
  Builtin<AutoExposure>(types, "AutoExposure")
      .Add<&AutoExposure::minLuminance>("minLuminance")
      .Add<&AutoExposure::maxLuminance>("maxLuminance");
  Builtin<Bloom>(types, "Bloom")
      .Add<&Bloom::intensity>("intensity")
      .Add<&Bloom::threshold>("threshold")
      .Add<&Bloom::color>("color")
      .Add<&Bloom::fastMode>("fastMode");
  Builtin<ChromaticAberration>(types, "ChromaticAberration").Add<&ChromaticAberration::intensity>("intensity");
  Builtin<ColorGrading>(types, "ColorGrading")
      .Add<&ColorGrading::gradingMode>("gradingMode")
      .Add<&ColorGrading::temperature>("temperature")
      .Add<&ColorGrading::tint>("tint")
      .Add<&ColorGrading::saturation>("saturation")
      .Add<&ColorGrading::contrast>("contrast");
  Builtin<DepthOfField>(types, "DepthOfField")
      .Add<&DepthOfField::focusDistance>("focusDistance")
      .Add<&DepthOfField::aperture>("aperture");
  Builtin<Grain>(types, "Grain").Add<&Grain::intensity>("intensity");
  Builtin<LensDistortion>(types, "LensDistortion").Add<&LensDistortion::intensity>("intensity");
  Builtin<MotionBlur>(types, "MotionBlur").Add<&MotionBlur::shutterAngle>("shutterAngle");
  Builtin<ScreenSpaceReflections>(types, "ScreenSpaceReflections")
      .Add<&ScreenSpaceReflections::maximumDistance>("maximumDistance");
  Builtin<Vignette>(types, "Vignette").Add<&Vignette::intensity>("intensity").Add<&Vignette::color>("color");
}

}  // namespace

void DescribePostProcessingStack(reflect::Registry& types) {
  using Settings = PostProcessEffectSettings;
  types.Class<Settings, Asset>("PostProcessEffectSettings")
      .Stored("active", &Settings::active)
      .Stored(
          "enabled", [](const Settings& settings) { return settings.enabled.value; },
          [](Settings& settings, bool enabled) { settings.enabled.Override(enabled); });
  DescribeBuiltinEffects(types);

  types.Class<PostProcessProfile, Asset>("PostProcessProfile")
      .Constructor<>()
      .Property("settings", &PostProcessProfile::settings)
      .Method("AddSettings", &PostProcessProfile::AddSettings)
      .Method("GetSetting", &PostProcessProfile::GetSetting);
  types.Class<PostProcessResources, Asset>("PostProcessResources");

  types.Class<PostProcessVolume, Component>("PostProcessVolume")
      .Stored("sharedProfile", &PostProcessVolume::sharedProfile)
      .Stored("isGlobal", &PostProcessVolume::isGlobal)
      .Stored("blendDistance", &PostProcessVolume::blendDistance)
      .Stored("weight", &PostProcessVolume::weight)
      .Stored("priority", &PostProcessVolume::priority);

  using Mode = PostProcessAntialiasing;
  types.Enum<Mode>("PostProcessAntialiasing", {{"None", Mode::None},
                                               {"FastApproximate", Mode::FastApproximate},
                                               {"SubpixelMorphological", Mode::SubpixelMorphological},
                                               {"Temporal", Mode::Temporal}});
  types.Class<PostProcessLayer, Component>("PostProcessLayer")
      .Stored("volumeTrigger", &PostProcessLayer::volumeTrigger)
      .Stored("volumeLayer", &PostProcessLayer::volumeLayer)
      .Stored("antialiasingMode", &PostProcessLayer::antialiasingMode)
      .Method("Init", &PostProcessLayer::Init)
      .Method("GetSettings", &PostProcessLayer::GetSettings);
}

}  // namespace kelt
