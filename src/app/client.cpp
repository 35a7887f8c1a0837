/*
 * Sets up the client once for the process: first the platform, then the type descriptions of each
 * layer, and last the assets.
 */
#include "app/client.h"

#include "app/app_types.h"
#include "assets/assets_types.h"
#include "net/net_types.h"
#include "platform/boot/platform.h"
#include "platform/reflect/registry.h"
#include "render/render_types.h"
#include "scene/scene_types.h"
#include "sdk/sdk_types.h"
#include "tools/tools_types.h"
#include "ui/ui_types.h"
#include "update/update_types.h"

namespace kelt {

void InstallClient() {
  static bool installed = false;
  // The flag is set before the work starts, so a call made during installation returns at once.
  if (std::exchange(installed, true)) return;

  InstallPlatform();
  reflect::Registry& types = reflect::Registry::instance();
  DescribeApp(types);
  DescribeAssets(types);
  DescribeUpdate(types);
  DescribeNet(types);
  DescribeSdk(types);
  DescribeScene(types);
  DescribeRender(types);
  DescribeUi(types);
  DescribeTools(types);

  InstallAssets();
}

}  // namespace kelt
