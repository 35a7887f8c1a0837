#include "app/lua/lua_behaviour.h"

#include "app/my_run_time.h"
#include "platform/script/binding_log.h"
#include "platform/script/lua_client.h"

namespace kelt {

void LuaBehaviour::RegisterDelegate(const std::string& name, LuaFunction action) {
  if (!_useless.empty()) _useless.erase(_useless.begin());
  if (LuaFunction& slot = _callers[name]; slot) {
    BindingLog::Write("LuaBehaviour:RegisterDelegate - Don't add the same delegate twice." + this->name());
  } else {
    slot = std::move(action);
  }
}

void LuaBehaviour::RemoveDelegate(const std::string& name) {
  if (auto entry = _callers.extract(name)) _useless.push_back(std::move(entry.mapped()));
}

void LuaBehaviour::OnApplicationQuit() {
  if (!MyRunTime::intercept) OnDestroy();
}

LuaFunction LuaBehaviour::Registered(std::string_view name) {
  const auto found = _callers.find(name);
  if (found == _callers.end()) return nullptr;
  if (found->second) return found->second;
  if (!LuaClient::instance()) ReleaseAll();
  return nullptr;
}

void LuaBehaviour::ReleaseAll() {
  _callers.clear();
  _useless.clear();
}

}  // namespace kelt
