/*
 * Registers the image effects with the reflection registry, under the names that scripts use for
 * them. Two templates describe the settings that several classes have in common, and one function
 * per group of effects adds the rest. The chained calls hand on the builder of one class, so a
 * class's own entries can be made first and the builder then passed to a template. The names are
 * plain strings: renaming a C++ member leaves the registered name as it was, and a new member is
 * not registered until it gets an entry here.
 */
#include "render/image_effects/image_effect_types.h"

#include "platform/gui/widgets/texture_widget.h"
#include "platform/reflect/registry.h"
#include "render/image_effects/color_gradient_bloom.h"
#include "render/image_effects/custom_bloom.h"
#include "render/image_effects/gray_flash_effect.h"
#include "render/image_effects/radial_blur_effect.h"
#include "render/image_effects/screen_space_fog.h"
#include "render/image_effects/ui_color_gradient_bloom.h"
#include "render/image_effects/ui_dynamic_gaussian_blur.h"
#include "render/image_effects/ui_gaussian_blur.h"
#include "render/image_effects/ui_part_bloom.h"

namespace kelt {
namespace {

// The blooms and the record that scripts exchange with one of them have these under the same names.
template <class T>
void DescribeGradient(reflect::ClassBuilder<T>& builder) {
  // T needs all ten members, publicly, or this doesn't compile. They may be inherited, as they are
  // in ColorGradientBloom, or belong to a plain record such as OutPutData.
  builder.Stored("bloomColor", &T::bloomColor)
      .Stored("bloomColor2", &T::bloomColor2)
      .Stored("colorPos", &T::colorPos)
      .Stored("flowSpeed", &T::flowSpeed)
      .Stored("iterations", &T::iterations)
      .Stored("blurSpread", &T::blurSpread)
      .Stored("blurStrength", &T::blurStrength)
      .Stored("downSample", &T::downSample)
      .Stored("strength", &T::strength)
      .Stored("bloomFactor", &T::bloomFactor);
}

// The blooms name PostEffectsBase as their base here and leave out GradientBloom, the C++ class
// between them. That is why its settings are described again for each bloom through
// DescribeGradient.
void DescribeGradientBlooms(reflect::Registry& types) {
  types.Class<PostEffectsBase, Component>("PostEffectsBase")
      .Method("CheckResources", &PostEffectsBase::CheckResources)
      .Method("CheckSupport", &PostEffectsBase::CheckSupport)
      .Method("NotSupported", &PostEffectsBase::NotSupported)
      .Method("CheckShaderAndCreateMaterial",
              [](PostEffectsBase&, const Ref<Shader>& shader, const Ref<Material>& material) {
                // The function is static and needs no instance. The wrapper takes one and ignores
                // it, so that the function is registered like the methods above, with both
                // arguments spelled out.
                return PostEffectsBase::CheckShaderAndCreateMaterial(shader, material);
              });

  // CullingLayer is registered here rather than in the template, because the shared record isn't
  // described with it.
  DescribeGradient(types.Class<ColorGradientBloom, PostEffectsBase>("ColorGradientBloom")
                       .Internal()
                       .Stored("CullingLayer", &ColorGradientBloom::CullingLayer));

  using Bloom = UIColorGradientBloom;
  // The record has no base class, and its registered name carries that of the class it is nested
  // in. Since it shares the template with the bloom, a setting added there must exist in both.
  DescribeGradient(types.Class<Bloom::OutPutData>("UIColorGradientBloom.OutPutData").Internal());
  DescribeGradient(types.Class<Bloom, PostEffectsBase>("UIColorGradientBloom")
                       .Method("InPut", &Bloom::InPut)
                       .Method("OutPut", &Bloom::OutPut)
                       .Method("SetBloomSize", &Bloom::SetBloomSize)
                       .Field("material", &Bloom::material)
                       .Field("outPutJson", &Bloom::outPutJson)
                       .Stored("CullingLayer", &Bloom::CullingLayer));
}

// Both classes here have Component as their registered base, so they get none of the
// PostEffectsBase methods, and they list their settings themselves instead of using
// DescribeGradient.
void DescribeOtherBlooms(reflect::Registry& types) {
  // The registered names keep the leading underscores of the fields, and `cullingLayer` starts
  // with a small letter, unlike the `CullingLayer` of the gradient blooms.
  types.Class<CustomBloom, Component>("CustomBloom")
      .Internal()
      .Stored("material", &CustomBloom::material)
      .Stored("_Intensity", &CustomBloom::_Intensity)
      .Stored("_Threshold", &CustomBloom::_Threshold)
      .Stored("_BlurSize", &CustomBloom::_BlurSize)
      .Stored("_BlurColor", &CustomBloom::_BlurColor)
      .Stored("useTweenCamera", &CustomBloom::useTweenCamera)
      .Stored("cullingLayer", &CustomBloom::cullingLayer);
  types.Class<UIPartBloom, Component>("UIPartBloom")
      .Internal()
      .Stored("samplerScale", &UIPartBloom::samplerScale)
      .Stored("samplerRadius", &UIPartBloom::samplerRadius)
      .Stored("colorThreshold", &UIPartBloom::colorThreshold)
      .Stored("bloomFactor", &UIPartBloom::bloomFactor)
      .Stored("blurNum", &UIPartBloom::blurNum)
      .Stored("useBloom", &UIPartBloom::useBloom);
}

void DescribeScreenEffects(reflect::Registry& types) {
  // The effect reads both thresholds again for every picture, so a new value needs no further
  // call.
  types.Class<GrayFlashEffect, Component>("GrayFlashEffect")
      .Stored("drakThresh", &GrayFlashEffect::drakThresh)
      .Stored("lightThresh", &GrayFlashEffect::lightThresh);
  types.Class<RadialBlurEffect, Component>("RadialBlurEffect")
      .Stored("blurFactor", &RadialBlurEffect::blurFactor)
      .Stored("lerpFactor", &RadialBlurEffect::lerpFactor)
      .Stored("downSampleFactor", &RadialBlurEffect::downSampleFactor)
      .Stored("blurCenter", &RadialBlurEffect::blurCenter);

  // Internal comes after the fog settings here and just before fogShader, while the other chains
  // that use it call it straight after Class. Mind that position when adding entries.
  types.Class<ScreenSpaceFog, Component>("ScreenSpaceFog")
      .Method("SetFogMode", &ScreenSpaceFog::SetFogMode)
      .Stored("fogMode", &ScreenSpaceFog::fogMode)
      .Stored("startDistance", &ScreenSpaceFog::startDistance)
      .Stored("globalDensity", &ScreenSpaceFog::globalDensity)
      .Stored("heightScale", &ScreenSpaceFog::heightScale)
      .Stored("height", &ScreenSpaceFog::height)
      .Stored("globalFogColor", &ScreenSpaceFog::globalFogColor)
      .Internal()
      .Stored("fogShader", &ScreenSpaceFog::fogShader);
  using Mode = ScreenSpaceFog::FogMode;
  // Each name is paired with its enumerator and not with a number, so reordering the enum can't
  // mix them up. A new mode needs its own line.
  types.Enum<Mode>("ScreenSpaceFog.FogMode", {{"AbsoluteYAndDistance", Mode::AbsoluteYAndDistance},
                                              {"AbsoluteY", Mode::AbsoluteY},
                                              {"Distance", Mode::Distance},
                                              {"RelativeYAndDistance", Mode::RelativeYAndDistance},
                                              {"YAndDistanceNew", Mode::YAndDistanceNew}});
}

// Serves the two UI blurs, whose common C++ base GaussianBlur is not registered; both name
// UISelfComponent as their base instead.
template <class T>
void DescribeBlur(reflect::ClassBuilder<T>& builder) {
  // The shader is registered with Field and the three settings with Stored. GaussianBlur fetches
  // that shader itself at creation.
  builder.Field("gaussianBlurShader", &T::gaussianBlurShader)
      .Stored("iterations", &T::iterations)
      .Stored("blurSpread", &T::blurSpread)
      .Stored("downSample", &T::downSample);
}

void DescribeBlurs(reflect::Registry& types) {
  using Dynamic = UIDynamicGaussianBlur;
  // The last two entries pass a setter beside the field, so that an assignment from a script goes
  // through SetUiTexture or SetShowModel and doesn't just change the value.
  DescribeBlur(types.Class<Dynamic, UISelfComponent>("UIDynamicGaussianBlur")
                   .Method("UpdateUITexture", &Dynamic::UpdateUITexture)
                   .Stored("uiTexture", &Dynamic::uiTexture, &Dynamic::SetUiTexture)
                   .Stored("showModel", &Dynamic::showModel, &Dynamic::SetShowModel));
  DescribeBlur(types.Class<UIGaussianBlur, UISelfComponent>("UIGaussianBlur")
                   .Internal()
                   .Method("Generate", &UIGaussianBlur::Generate)
                   .Method("Execute", &UIGaussianBlur::Execute));
}

}  // namespace

// The single entry point for the groups above. A new effect needs an entry in one of them, or a
// new group called from here.
void DescribeImageEffects(reflect::Registry& types) {
  DescribeGradientBlooms(types);
  DescribeOtherBlooms(types);
  DescribeScreenEffects(types);
  DescribeBlurs(types);
}

}  // namespace kelt
