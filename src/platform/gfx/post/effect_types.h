#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/gfx/post/effect_settings.h"

namespace kelt {

class PostProcessEffectRendererBase;

/// A kind of effect.
struct PostProcessEffectType {
  /// With its namespace, and without.
  std::string fullName;
  std::string name;
  const std::type_info* settingsType = nullptr;
  /// New settings with their defaults, which override nothing.
  Ref<PostProcessEffectSettings> (*createSettings)() = nullptr;
  /// Null for an effect that only exists as settings.
  std::unique_ptr<PostProcessEffectRendererBase> (*createRenderer)() = nullptr;

  /// Exactly this type, not a derived one.
  bool Matches(const PostProcessEffectSettings& settings) const { return typeid(settings) == *settingsType; }
};

/// The effects that profiles can hold. They run in the order they were added, the built-in ones first.
class PostProcessEffectTypes {
 public:
  /// Of the built-in effects: "Kelt.PostProcessing.Bloom, Kelt".
  static constexpr std::string_view kNamespace = "Kelt.PostProcessing";
  static constexpr std::string_view kModule = "Kelt";

  /// Adding a name again does nothing. For profile files to set its parameters, the settings class must also be
  /// described; see effect_description.h.
  template <class Settings, class EffectRenderer = void>
  static void Add(std::string fullName) {
    PostProcessEffectType type{.fullName = std::move(fullName), .settingsType = &typeid(Settings)};
    type.createSettings = []() -> Ref<PostProcessEffectSettings> { return New<Settings>(); };
    if constexpr (!std::is_void_v<EffectRenderer>) {
      type.createRenderer = []() -> std::unique_ptr<PostProcessEffectRendererBase> {
        return std::make_unique<EffectRenderer>();
      };
    }
    Add(std::move(type));
  }

  /// By full name, which a comma and a module may follow, or by short name. Null when there is none.
  static const PostProcessEffectType* Find(std::string_view name);
  static const PostProcessEffectType* Of(const PostProcessEffectSettings& settings);
  static const std::deque<PostProcessEffectType>& all();
  /// The built-in effects come first in `all`.
  static std::size_t builtinCount();

 private:
  static void Add(PostProcessEffectType type);
};

}  // namespace kelt
