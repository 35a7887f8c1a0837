/*
 * Registers the controls of this folder with the reflection registry, naming the C++ base as the
 * second template argument where there is one. Types marked internal get no section in
 * LuaReferenceText; the first three are not marked and do.
 */
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"
#include "ui/controls/animated_depth.h"
#include "ui/controls/clip_config.h"
#include "ui/controls/drag_with_mouse.h"
#include "ui/controls/my_ui_center_on_child.h"
#include "ui/controls/re_size_to_screen_size.h"
#include "ui/controls/spin_with_mouse_x.h"
#include "ui/controls/ui_drag_drop_listener.h"
#include "ui/controls/ui_onclick_sound.h"

namespace kelt {

void DescribeOwnControls(reflect::Registry& types) {
  types.Class<UIDragDropListener, DragDropItem>("UIDragDropListener")
      .Field("onDragStart", &UIDragDropListener::onDragStart)
      .Field("onDragDrop", &UIDragDropListener::onDragDrop);
  types.Class<MyUICenterOnChild, CenterOnChild>("MyUICenterOnChild")
      .Field("onFinishedHandler", &MyUICenterOnChild::onFinishedHandler)
      .Field("onPressedHandler", &MyUICenterOnChild::onPressedHandler)
      .Method("_onPressed", &MyUICenterOnChild::_onPressed);
  // Stored, so templates can set the offset as well as scripts.
  types.Class<AnimatedDepth, Component>("AnimatedDepth").Stored("depthOffset", &AnimatedDepth::depthOffset);

  // These are set up in templates.
  types.Class<ReSizeToScreenSize, Component>("ReSizeToScreenSize")
      .Internal()
      .Stored("resizeWidth", &ReSizeToScreenSize::resizeWidth)
      .Stored("resizeHeight", &ReSizeToScreenSize::resizeHeight);
  types.Class<UIOnclickSound, Control>("UIOnclickSound").Internal().Stored("soundName", &UIOnclickSound::soundName);
  // Described before the two drag components below, which name it as their base. `target` and
  // `speed` are listed here once and not repeated for them.
  types.Class<DragHandle, Control>("DragHandle")
      .Internal()
      .Stored("target", &DragHandle::target)
      .Stored("speed", &DragHandle::speed);
  types.Class<DragWithMouse, DragHandle>("DragWithMouse").Internal().Stored("isUI", &DragWithMouse::isUI);
  // Adds no members of its own to the description.
  types.Class<SpinWithMouseX, DragHandle>("SpinWithMouseX").Internal();

  // Has no base, as the class is no component and offers only static members. The outline is
  // registered through the function that returns it.
  types.Class<ClipConfig>("ClipConfig")
      .Internal()
      .Constant("CIRCLE_ACCURACY", ClipConfig::CIRCLE_ACCURACY)
      .Property("CIRCLE_CLIP_NODES", &ClipConfig::CIRCLE_CLIP_NODES);
}

}  // namespace kelt
