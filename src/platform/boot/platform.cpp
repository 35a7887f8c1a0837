#include "platform/boot/platform.h"

#include "platform/animation/animation_types.h"
#include "platform/media/media_types.h"
#include "platform/particles/particles_types.h"
#include "platform/physics/physics_types.h"
#include "platform/reflect/reflect_types.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tween_types.h"
#include "platform/world/world_types.h"

namespace kelt {

void InstallPlatform() {
  static bool installed = false;
  if (std::exchange(installed, true)) return;

  reflect::Registry& types = reflect::Registry::instance();
  DescribeReflect(types);
  DescribeWorld(types);
  DescribePhysics(types);
  DescribeAnimation(types);
  DescribeParticles(types);
  DescribeTween(types);
  DescribeMedia(types);

  // Within one phase of the frame, the layers take their turns in this order.
  InstallWorld();
  InstallTween();
  InstallAnimation();
  InstallMedia();
}

}  // namespace kelt
