/*
 * Sets the platform up once: the modules describe their types to the shared reflection registry,
 * then the layers are installed in a fixed order.
 */
#include "platform/boot/platform.h"

#include "platform/animation/animation_types.h"
#include "platform/gfx/gfx_types.h"
#include "platform/gfx/graphics.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_types.h"
#include "platform/host/android_activity.h"
#include "platform/media/media_types.h"
#include "platform/particles/particles_types.h"
#include "platform/physics/physics_types.h"
#include "platform/reflect/reflect_types.h"
#include "platform/reflect/registry.h"
#include "platform/script/script_types.h"
#include "platform/tween/tween_types.h"
#include "platform/web/web_types.h"
#include "platform/world/world_types.h"

namespace kelt {

void InstallPlatform() {
  static bool installed = false;
  // The flag is raised before the work, so a call made from within one of the steps below returns
  // at once.
  if (std::exchange(installed, true)) return;

  // Types are described before a layer is installed, so the installers can already count on a
  // filled registry.
  for (const auto describe : {DescribeReflect, DescribeWorld, DescribeScript, DescribeWeb, DescribeGfx, DescribePhysics,
                              DescribeAnimation, DescribeParticles, DescribeTween, DescribeGui, DescribeMedia}) {
    describe(reflect::Registry::instance());
  }

  // Within one phase of the frame, the layers take their turns in this order.
  InstallWorld();
  InstallAndroidActivity();
  InstallTween();
  InstallAnimation();
  InstallGraphics();
  InstallGui();
  InstallMedia();
}

}  // namespace kelt
