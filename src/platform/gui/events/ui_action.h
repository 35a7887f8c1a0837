#pragma once

#include <string>
#include <vector>

#include "platform/reflect/ref.h"

namespace kelt {

class SceneObject;

/// A call that a template ties to a control: the described method of that name, on the components of `target`.
struct UiAction {
  Ref<SceneObject> target;
  std::string method;
};

/// Makes the calls. A method that takes an argument gets `sender`.
void RunActions(std::vector<UiAction> actions, const Ref<SceneObject>& sender);

}  // namespace kelt
