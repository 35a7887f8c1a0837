/*
 * Tells a script handler the name of the object in the centre; without a handler or a centred
 * object nothing is called.
 */
#include "ui/controls/my_ui_center_on_child.h"

#include "platform/world/scene_object.h"

namespace kelt {

void MyUICenterOnChild::Start() {
  Recenter();
  onFinished = Bind(this, &MyUICenterOnChild::_OnFinished);
}

void MyUICenterOnChild::Report(OnFinishedCallback handler) const {
  if (handler && centeredObject()) handler(centeredObject()->name());
}

}  // namespace kelt
