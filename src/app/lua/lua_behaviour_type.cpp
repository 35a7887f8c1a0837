#include "app/lua/lua_panel.h"
#include "app/lua/lua_ui_event_listener.h"
#include "platform/reflect/registry.h"

namespace kelt {

void DescribeLuaBehaviours(reflect::Registry& types) {
  types.Class<LuaBehaviour, Component>("Core.Common.LuaBehaviour")
      .Method("RegisterDelegate", &LuaBehaviour::RegisterDelegate)
      .Method("RemoveDelegate", &LuaBehaviour::RemoveDelegate)
      .Method("OnApplicationQuit", &LuaBehaviour::OnApplicationQuit)
      .Internal()
      .Method("_CallDelegate", &LuaBehaviour::_CallDelegate<reflect::Rest>)
      .Field("_callers", &LuaBehaviour::_callers);
  types.Class<LuaPanel, LuaBehaviour>("Core.Common.LuaPanel")
      .Stored("canPool", &LuaPanel::canPool)
      .Method("OnRecycle", &LuaPanel::OnRecycle);
  types.Class<LuaUIEventListener, LuaBehaviour>("Core.Common.LuaUIEventListener")
      .Method("OnClickEvent", &LuaUIEventListener::OnClickEvent);
}

}  // namespace kelt
