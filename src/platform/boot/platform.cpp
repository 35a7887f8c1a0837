#include "platform/boot/platform.h"

#include "platform/reflect/reflect_types.h"
#include "platform/reflect/registry.h"
#include "platform/world/world_types.h"

namespace kelt {

void InstallPlatform() {
  static bool installed = false;
  if (std::exchange(installed, true)) return;

  reflect::Registry& types = reflect::Registry::instance();
  DescribeReflect(types);
  DescribeWorld(types);

  // Within one phase of the frame, the layers take their turns in this order.
  InstallWorld();
}

}  // namespace kelt
