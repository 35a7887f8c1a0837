#include "render/masks/focus_ui_object.h"

#include "platform/world/scene_object.h"

namespace kelt {

void FocusUIObject::OnDestroy() {
  // Below another focused object it comes back with that one; moving it now would leave it far behind the UI then.
  const Ref<Transform> parent = transform().parent();
  if (!parent || !parent->GetComponentInParent<FocusUIObject>(true)) MoveTo(0);
}

void FocusUIObject::MoveTo(float z) {
  const Vector3 pos = transform().position();
  // A move has the object's widgets rebuilt.
  if (!Approximately(pos.z, z)) transform().SetPosition({pos.x, pos.y, z});
}

}  // namespace kelt
