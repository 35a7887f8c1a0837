#pragma once

#include <vector>

#include "platform/base/math/vector.h"
#include "platform/world/component.h"

namespace kelt {

/// The settings of a grid that scripts fill from a template over several frames. It only hides the template.
class LuaAsynPhalanx final : public Component {
 public:
  int maxRows = 4;
  int maxColumns = 4;
  bool isRowFirst = true;
  /// "template" to scripts.
  Ref<SceneObject> itemTemplate;
  Vector2 spacing = {100, 100};
  /// How many items to make at once, how many in each later batch, and the seconds between batches.
  int firstCount = 0;
  int asynCount = 0;
  float asynTime = 0.2f;

  /// Always empty: the scripts keep their items themselves.
  std::vector<Ref<SceneObject>> items() const { return {}; }

 private:
  void OnCreate() override;
};

}  // namespace kelt
