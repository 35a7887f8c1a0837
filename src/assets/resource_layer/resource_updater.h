#pragma once

#include <functional>
#include <vector>

#include "platform/world/component.h"

namespace kelt::GameResource {

/// Gives the layer's managers their turn, after the updates of each frame.
class ResourceUpdater final : public Component {
 public:
  using UpdaterDelegate = std::function<void()>;

  /// Made on first use, and kept across scenes.
  static Ref<ResourceUpdater> Instance();

  /// An owner has one callback; a second is ignored. An exception ends only that callback's turn.
  void RegisterUpdater(const void* owner, UpdaterDelegate callback);
  void UnRegisterUpdater(const void* owner);

 private:
  struct Entry {
    const void* owner;
    UpdaterDelegate callback;
  };

  void LateUpdate() override;

  std::vector<Entry> m_updaterDelegate;
};

}  // namespace kelt::GameResource
