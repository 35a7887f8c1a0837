#pragma once

#include <string>
#include <vector>

#include "platform/world/component.h"

namespace kelt {

/// Holds a pasted row of effects and the nodes that they hang on, for a developer to look at.
class ShowEffectFormExl final : public Component {
 public:
  /// "effect,node" for each pair of `all`, from the start on.
  std::vector<std::string> effectAndNode;
  /// "effect,node,effect,node".
  std::string all;

 private:
  void Start() override;
};

}  // namespace kelt
