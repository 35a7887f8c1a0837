/*
 * Registers the post-processing types with the reflection registry: the effects' settings, the
 * profile, the volume, the antialiasing types and the layer. DescribePostProcessingStack is the
 * entry point and hands the built-in effects to a helper, which calls each effect's own Describe
 * function. The registered names are strings, so renaming a C++ member leaves its registered name
 * as it was.
 */
#include "platform/gfx/gfx_types.h"
#include "platform/gfx/post/builtin_effects.h"
#include "platform/gfx/post/effect_types.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/reflect/registry.h"
#include "platform/world/transform.h"

namespace kelt {
namespace {

// A new built-in effect needs a call here besides its entry among the effect types.
void DescribeBuiltinEffects(reflect::Registry& types) {
  // Takes the full name from the table of effect types, so that it is not repeated here. The
  // result of Find is used directly, so each name below must be in that table.
  const auto fullName = [](std::string_view name) { return PostProcessEffectTypes::Find(name)->fullName; };
  DescribeAmbientOcclusion(types, fullName("AmbientOcclusion"));
  DescribeAutoExposure(types, fullName("AutoExposure"));
  DescribeBloom(types, fullName("Bloom"));
  DescribeChromaticAberration(types, fullName("ChromaticAberration"));
  DescribeColorGrading(types, fullName("ColorGrading"));
  DescribeDepthOfField(types, fullName("DepthOfField"));
  DescribeGrain(types, fullName("Grain"));
  DescribeLensDistortion(types, fullName("LensDistortion"));
  DescribeMotionBlur(types, fullName("MotionBlur"));
  DescribeScreenSpaceReflections(types, fullName("ScreenSpaceReflections"));
  DescribeVignette(types, fullName("Vignette"));
}

}  // namespace

void DescribePostProcessingStack(reflect::Registry& types) {
  using Settings = PostProcessEffectSettings;
  // Comes ahead of the built-in effects, since their settings, such as Vignette, derive from this
  // type. `enabled` is a Parameter in C++ but appears here as a plain bool: reading gives its
  // value, and writing goes through Override, as AddSettings does.
  types.Class<Settings, Asset>("PostProcessEffectSettings")
      .Stored("active", &Settings::active)
      .Stored(
          "enabled", [](const Settings& settings) { return settings.enabled.value; },
          [](Settings& settings, bool enabled) { settings.enabled.Override(enabled); });
  DescribeBuiltinEffects(types);

  // AddSettings throws for an unknown or repeated type, while GetSetting gives an empty reference
  // for one that is not there.
  types.Class<PostProcessProfile, Asset>("PostProcessProfile")
      .Constructor<>()
      .Property("settings", &PostProcessProfile::settings)
      .Method("AddSettings", &PostProcessProfile::AddSettings)
      .Method("GetSetting", &PostProcessProfile::GetSetting);
  // Has no members to describe, as the class is empty.
  types.Class<PostProcessResources, Asset>("PostProcessResources");

  types.Class<PostProcessVolume, Component>("PostProcessVolume")
      .Stored("sharedProfile", &PostProcessVolume::sharedProfile)
      .Stored("isGlobal", &PostProcessVolume::isGlobal)
      .Stored("blendDistance", &PostProcessVolume::blendDistance)
      .Stored("weight", &PostProcessVolume::weight)
      .Stored("priority", &PostProcessVolume::priority);

  using Mode = PostProcessAntialiasing;
  // The enumerators run from None as 0 to Temporal as 3, the numbers by which the layer's fields
  // refer to the modes.
  types.Enum<Mode>("PostProcessAntialiasing", {{"None", Mode::None},
                                               {"FastApproximate", Mode::FastApproximate},
                                               {"SubpixelMorphological", Mode::SubpixelMorphological},
                                               {"Temporal", Mode::Temporal}});
  // Not only settings: the layer puts this very object in its chain, so a changed value is on the
  // object that draws.
  types.Class<FastApproximateAntialiasing>("FastApproximateAntialiasing")
      .Stored("fastMode", &FastApproximateAntialiasing::fastMode)
      .Stored("keepAlpha", &FastApproximateAntialiasing::keepAlpha);
  using Quality = SubpixelMorphologicalAntialiasing::Quality;
  types.Enum<Quality>("SubpixelMorphologicalAntialiasingQuality",
                      {{"Low", Quality::Low}, {"Medium", Quality::Medium}, {"High", Quality::High}});
  // As above, the layer's member is itself the renderer, and it is released whenever another mode
  // is chosen.
  types.Class<SubpixelMorphologicalAntialiasing>("SubpixelMorphologicalAntialiasing")
      .Stored("quality", &SubpixelMorphologicalAntialiasing::quality);
  using Temporal = TemporalAntialiasingSettings;
  // Unlike the two before, this is apart from its renderer. The layer copies it into the renderer
  // in BeforeRender while the mode is Temporal, so a change made after that counts from the next
  // frame.
  types.Class<Temporal>("TemporalAntialiasingSettings")
      .Constructor()
      .Stored("jitterSpread", &Temporal::jitterSpread)
      .Stored("sharpness", &Temporal::sharpness)
      .Stored("stationaryBlending", &Temporal::stationaryBlending)
      .Stored("motionBlending", &Temporal::motionBlending);
  // Only the choices and the calls meant for use from outside are described; the chain, the
  // context and the render hooks stay in C++. volumeLayer is a set of bits tested against each
  // volume's layer, so its default of 0 lets no volume count.
  types.Class<PostProcessLayer, Component>("PostProcessLayer")
      .Stored("volumeTrigger", &PostProcessLayer::volumeTrigger)
      .Stored("volumeLayer", &PostProcessLayer::volumeLayer)
      .Stored("antialiasingMode", &PostProcessLayer::antialiasingMode)
      .Stored("fastApproximateAntialiasing", &PostProcessLayer::fastApproximateAntialiasing)
      .Stored("subpixelMorphologicalAntialiasing", &PostProcessLayer::subpixelMorphologicalAntialiasing)
      .Stored("temporalAntialiasing", &PostProcessLayer::temporalAntialiasing)
      .Stored("historyResetDistance", &PostProcessLayer::historyResetDistance)
      .Method("ResetHistory", &PostProcessLayer::ResetHistory)
      .Method("Init", &PostProcessLayer::Init)
      .Method("GetSettings", &PostProcessLayer::GetSettings);
}

}  // namespace kelt
