/*
 * Keeps one list of effect kinds and answers lookups in it by name or by settings type. Lookups go
 * through `all`, whose first call fills in the built-in effects. Adding looks for a duplicate
 * first, so the built-in ones precede those that a game adds.
 */
#include "platform/gfx/post/effect_types.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/gfx/post/builtin_effects.h"
#include "platform/gfx/post/effect_renderer.h"

namespace kelt {
namespace {

// A deque, since appending to it leaves the pointers that `Find` and `Of` gave out valid.
std::deque<PostProcessEffectType> effectTypes;
std::size_t builtins = 0;

template <class Settings, class Renderer>
void AddBuiltin(std::string_view name) {
  PostProcessEffectTypes::Add<Settings, Renderer>(fmt::format("{}.{}", PostProcessEffectTypes::kNamespace, name));
}

template <class Predicate>
const PostProcessEffectType* FindType(Predicate matches) {
  const auto found = std::ranges::find_if(PostProcessEffectTypes::all(), matches);
  return found == effectTypes.end() ? nullptr : &*found;
}

}  // namespace

const std::deque<PostProcessEffectType>& PostProcessEffectTypes::all() {
  // The flag is set before the first effect is added, because adding calls back into `all`, which
  // must then return the list as it stands instead of filling it again.
  if (static bool hasBuiltins = false; !std::exchange(hasBuiltins, true)) {
    AddBuiltin<AmbientOcclusion, AmbientOcclusionRenderer>("AmbientOcclusion");
    AddBuiltin<AutoExposure, AutoExposureRenderer>("AutoExposure");
    AddBuiltin<Bloom, BloomRenderer>("Bloom");
    AddBuiltin<ChromaticAberration, ChromaticAberrationRenderer>("ChromaticAberration");
    AddBuiltin<ColorGrading, ColorGradingRenderer>("ColorGrading");
    AddBuiltin<DepthOfField, DepthOfFieldRenderer>("DepthOfField");
    AddBuiltin<Grain, GrainRenderer>("Grain");
    AddBuiltin<LensDistortion, LensDistortionRenderer>("LensDistortion");
    AddBuiltin<MotionBlur, MotionBlurRenderer>("MotionBlur");
    AddBuiltin<ScreenSpaceReflections, ScreenSpaceReflectionsRenderer>("ScreenSpaceReflections");
    AddBuiltin<Vignette, VignetteRenderer>("Vignette");
    builtins = effectTypes.size();
  }
  return effectTypes;
}

std::size_t PostProcessEffectTypes::builtinCount() {
  // Without this the count would still be 0 when nothing has used the list yet.
  all();
  return builtins;
}

void PostProcessEffectTypes::Add(PostProcessEffectType type) {
  if (FindType([&](const PostProcessEffectType& other) { return other.fullName == type.fullName; })) return;
  // Without a dot, `rfind` gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  type.name = type.fullName.substr(type.fullName.rfind('.') + 1);
  effectTypes.push_back(std::move(type));
}

const PostProcessEffectType* PostProcessEffectTypes::Find(std::string_view name) {
  // Without a comma, `find` gives npos and the name stays whole.
  name = name.substr(0, name.find(','));
  return FindType([&](const PostProcessEffectType& type) { return type.fullName == name || type.name == name; });
}

const PostProcessEffectType* PostProcessEffectTypes::Of(const PostProcessEffectSettings& settings) {
  return FindType([&](const PostProcessEffectType& type) { return type.Matches(settings); });
}

}  // namespace kelt
