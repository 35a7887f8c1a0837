/*
 * Hides the template on creation, or logs an error when none is set.
 */
#include "ui/widgets/lua_asyn_phalanx.h"

#include "platform/base/log.h"
#include "platform/world/scene_object.h"

namespace kelt {

void LuaAsynPhalanx::OnCreate() {
  if (!itemTemplate) return Log::Error("{}template为空", name());
  itemTemplate->SetActive(false);
}

}  // namespace kelt
