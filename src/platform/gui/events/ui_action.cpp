/*
 * Sends each action that has a target to it, and logs a warning when nothing there answers.
 */
#include "platform/gui/events/ui_action.h"

#include "platform/base/log.h"
#include "platform/reflect/marshal.h"
#include "platform/world/scene_object.h"

namespace kelt {

// The list is a copy, so a called method may change the original during the loop.
void RunActions(std::vector<UiAction> actions, const Ref<SceneObject>& sender) {
  for (const UiAction& action : actions) {
    if (action.target && !action.target->SendMessage(action.method, reflect::ToValue(sender))) {
      Log::Warning("Nothing on \"{}\" answers the action \"{}\"", action.target->name(), action.method);
    }
  }
}

}  // namespace kelt
