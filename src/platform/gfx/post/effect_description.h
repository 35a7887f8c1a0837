#pragma once

#include <string_view>

#include "platform/gfx/post/effect_settings.h"
#include "platform/reflect/registry.h"

namespace kelt {

/// Describes an effect's settings. To profile files and scripts a parameter is a plain field, and setting it overrides
/// it:
///   EffectDescription<Glow>(types, "Game.Glow").Add<&Glow::intensity>("intensity").Add<&Glow::color>("color");
template <class Settings>
class EffectDescription {
 public:
  EffectDescription(reflect::Registry& types, std::string_view fullName)
      : builder_(types.Class<Settings, PostProcessEffectSettings>(fullName)) {}

  template <auto Member>
  EffectDescription& Add(std::string_view name) {
    using Value = decltype((std::declval<Settings&>().*Member).value);
    builder_.Stored(
        name, [](const Settings& settings) { return (settings.*Member).value; },
        [](Settings& settings, Value value) { (settings.*Member).Override(value); });
    return *this;
  }

 private:
  reflect::ClassBuilder<Settings> builder_;
};

}  // namespace kelt
