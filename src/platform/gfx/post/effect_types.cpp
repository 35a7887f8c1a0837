#include "platform/gfx/post/effect_types.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/gfx/post/builtin_effects.h"

namespace kelt {
namespace {

std::deque<PostProcessEffectType> effectTypes;

template <class Settings>
void AddBuiltin(std::string_view name) {
  PostProcessEffectTypes::Add<Settings>(fmt::format("{}.{}", PostProcessEffectTypes::kNamespace, name));
}

template <class Predicate>
const PostProcessEffectType* FindType(Predicate matches) {
  const auto found = std::ranges::find_if(PostProcessEffectTypes::all(), matches);
  return found == effectTypes.end() ? nullptr : &*found;
}

}  // namespace

const std::deque<PostProcessEffectType>& PostProcessEffectTypes::all() {
  if (static bool hasBuiltins = false; !std::exchange(hasBuiltins, true)) {
    AddBuiltin<AmbientOcclusion>("AmbientOcclusion");
    AddBuiltin<AutoExposure>("AutoExposure");
    AddBuiltin<Bloom>("Bloom");
    AddBuiltin<ChromaticAberration>("ChromaticAberration");
    AddBuiltin<ColorGrading>("ColorGrading");
    AddBuiltin<DepthOfField>("DepthOfField");
    AddBuiltin<Grain>("Grain");
    AddBuiltin<LensDistortion>("LensDistortion");
    AddBuiltin<MotionBlur>("MotionBlur");
    AddBuiltin<ScreenSpaceReflections>("ScreenSpaceReflections");
    AddBuiltin<Vignette>("Vignette");
  }
  return effectTypes;
}

void PostProcessEffectTypes::Add(PostProcessEffectType type) {
  if (FindType([&](const PostProcessEffectType& other) { return other.fullName == type.fullName; })) return;
  type.name = type.fullName.substr(type.fullName.rfind('.') + 1);
  effectTypes.push_back(std::move(type));
}

const PostProcessEffectType* PostProcessEffectTypes::Find(std::string_view name) {
  name = name.substr(0, name.find(','));
  return FindType([&](const PostProcessEffectType& type) { return type.fullName == name || type.name == name; });
}

const PostProcessEffectType* PostProcessEffectTypes::Of(const PostProcessEffectSettings& settings) {
  return FindType([&](const PostProcessEffectType& type) { return type.Matches(settings); });
}

}  // namespace kelt
