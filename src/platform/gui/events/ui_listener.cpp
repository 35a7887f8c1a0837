/*
 * Finds or adds the listener on an object, which must not be null.
 */
#include "platform/gui/events/ui_listener.h"

namespace kelt {

Ref<UiListener> UiListener::Get(const Ref<SceneObject>& object) { return object->GetOrAddComponent<UiListener>(); }

}  // namespace kelt
