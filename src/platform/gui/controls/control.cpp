#include "platform/gui/controls/control.h"

#include "platform/gui/widgets/ui_space.h"
#include "platform/gui/widgets/widget.h"
#include "platform/physics/collider.h"

namespace kelt {

void Control::EnsureCollider(SceneObject& object) {
  InheritLayer(object);
  const Ref<Widget> widget = object.GetComponent<Widget>();
  if (widget && !object.GetComponent<Collider>()) widget->SetFitCollider(true);
}

}  // namespace kelt
