#pragma once

#include <string_view>
#include <vector>

#include "platform/gfx/post/effect_settings.h"

namespace kelt {

/// The effect settings of a .profile file. The volumes that use one share it.
class PostProcessProfile final : public Asset {
 public:
  /// Adds enabled settings of the named type. Throws when there is no such type, or the profile has it already.
  Ref<PostProcessEffectSettings> AddSettings(std::string_view typeName);
  /// Empty when the profile has none of that type.
  Ref<PostProcessEffectSettings> GetSetting(std::string_view typeName) const;

  std::vector<Ref<PostProcessEffectSettings>> settings;
};

/// What a layer is initialised with. The stack's shaders are built in, so a project's asset is the .data file
/// {"type": "PostProcessResources"}.
class PostProcessResources final : public Asset {};

}  // namespace kelt
