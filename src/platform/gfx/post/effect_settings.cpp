/*
 * Resets and blends settings through a list that parameters join as they are constructed, so equal
 * indices in two objects of one class mean the same parameter.
 */
#include "platform/gfx/post/effect_settings.h"

namespace kelt {

ParameterOverride::ParameterOverride(PostProcessEffectSettings* owner) { owner->parameters_.push_back(this); }

void PostProcessEffectSettings::ResetParameters() {
  for (ParameterOverride* parameter : parameters_) parameter->Reset();
}

void PostProcessEffectSettings::BlendTowards(const PostProcessEffectSettings& other, float t) {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (other.parameters_[i]->overrideState) parameters_[i]->BlendTowards(*other.parameters_[i], t);
  }
}

}  // namespace kelt
