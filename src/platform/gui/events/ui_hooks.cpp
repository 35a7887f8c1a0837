/*
 * Empties all the global hooks in one call; a hook added to the class must join this list as well.
 */
#include "platform/gui/events/ui_hooks.h"

namespace kelt {

void UiHooks::Clear() {
  const auto clear = [](auto&... hooks) { (hooks.Clear(), ...); };
  clear(onClick, onDoubleClick, onHover, onPress, onSelect, onScroll, onDrag, onDragStart, onDragOver, onDragOut,
        onDragEnd, onDrop, onKey, onNavigate, onPan, onTooltip, onMouseMove);
}

}  // namespace kelt
