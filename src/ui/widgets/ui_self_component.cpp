/*
 * Registers the widget base for scripts, binding the name `Dispose` to `DisposeWidget`, which sets
 * `IsDispose` and does nothing else.
 */
#include "ui/widgets/ui_self_component.h"

#include "platform/reflect/registry.h"

namespace kelt {

void DescribeUISelfComponent(reflect::Registry& types) {
  types.Class<UISelfComponent, Component>("UISelfComponent")
      .Stored("useLuaParam", &UISelfComponent::useLuaParam)
      .Method("Dispose", &UISelfComponent::DisposeWidget)
      .Internal()
      .Field("IsDispose", &UISelfComponent::IsDispose);
}

}  // namespace kelt
