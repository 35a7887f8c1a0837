#pragma once

#include "sdk/edition_ids.h"
#include "sdk/sdk_parent.h"

namespace kelt {

/// Knows which adapter serves which edition.
class SDKFactory {
 public:
  /// Adds the edition's adapter to `owner`, which runs its `Init`. Throws without an owner, or a row for the key.
  static Ref<SDKParent> CreateSDKHelp(PlatformDataEnum platForm, const Ref<SceneObject>& owner);
};

}  // namespace kelt
