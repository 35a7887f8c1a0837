/*
 * Adds and finds a profile's effect settings by type name. AddSettings makes its checks before it
 * creates anything, so a failed call leaves the profile as it was.
 */
#include "platform/gfx/post/post_process_profile.h"

#include "platform/base/error.h"
#include "platform/gfx/post/effect_types.h"

namespace kelt {

Ref<PostProcessEffectSettings> PostProcessProfile::AddSettings(std::string_view typeName) {
  const PostProcessEffectType* const type = PostProcessEffectTypes::Find(typeName);
  if (!type) Fail("\"{}\" is not a post-processing effect", typeName);
  // A second entry would be out of GetSetting's reach, since that returns the first match.
  if (GetSetting(typeName)) Fail("The profile has {} already", type->name);
  const Ref<PostProcessEffectSettings> added = type->createSettings();
  added->SetName(type->name);
  added->enabled.Override(true);
  return settings.emplace_back(added);
}

Ref<PostProcessEffectSettings> PostProcessProfile::GetSetting(std::string_view typeName) const {
  const PostProcessEffectType* const type = PostProcessEffectTypes::Find(typeName);
  for (const Ref<PostProcessEffectSettings>& setting : settings) {
    // An unknown name matches nothing, and null entries in the list are passed over.
    if (type && setting && type->Matches(*setting)) return setting;
  }
  return nullptr;
}

}  // namespace kelt
