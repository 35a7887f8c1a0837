#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "app/game_config.h"
#include "net/tcp_game_client_for_lua.h"
#include "platform/host/desktop_activity.h"
#include "platform/reflect/class.h"
#include "platform/reflect/settings.h"
#include "platform/world/scene_object.h"
#include "sdk/platform_data_all.h"
#include "sdk/sdk_helper.h"
#include "support/client_test.h"

namespace kelt::test {

/// An edition's configuration and facade, without the launcher. In Lua, `sdk` is the facade and `Note 'name'` makes an
/// action that notes its calls for `Heard`; the login actions are "success" and "failure".
class ChannelTest : public ClientTest {
 protected:
  /// Runs the first frame too, in which the adapter reads the launch arguments.
  void Start(const std::string& edition, std::vector<std::string> arguments = {},
             Platform platform = Platform::Windows) {
    arguments.insert(arguments.begin(), program);
    BehaveAs(platform, std::move(arguments));
    driver_ = SceneObject::Create("Driver");
    driver_->SetActive(false);
    const Ref<GameConfig> config = driver_->AddComponent<GameConfig>();
    config->platformTag = Edition(edition).id;
    config->useXXtea = config->useChangeName = config->useChangeSize = false;
    driver_->SetActive(true);
    SetGlobal("sdk", driver_->AddComponent<SDKHelper>());
    Run(R"(
      heard = {}
      function Note(name)
        return function(...) table.insert(heard, ... == nil and name or ('%s(%s)'):format(name, ...)) end
      end
      sdk:SetLoginHandler(Note 'success', Note 'failure'))");
    Step();
  }

  /// With a new activity, which has no channel's methods yet and whose calls are noted for `Calls`.
  void StartAndroid(const std::string& edition) {
    activity = DesktopActivity::Install();
    activity->called().Add([this](const std::string& method, const JavaValue::Array& arguments) {
      const std::string list = JavaValue(arguments).ToText();
      calls_ += (calls_.empty() ? "" : " ") + method + "(" + list.substr(1, list.size() - 2) + ")";
    });
    calls_.clear();
    Start(edition, {}, Platform::Android);
  }

  void Stop() { DestroyImmediate(driver_); }

  /// Both give what has happened since they were last asked.
  std::string Heard() { return Run("local text = table.concat(heard, ', ') heard = {} return text").ToText(); }
  std::string Calls() { return std::exchange(calls_, {}); }

  std::string Text(const std::string& expression) { return Eval<std::string>("tostring(" + expression + ")"); }
  static bool reconnectHeld() { return TcpGameClientForLua::dotCutNet(); }
  static PlatformData& Edition(const std::string& name) {
    return *PlatformDataAll::Resolve(reflect::ParseEnum<PlatformDataEnum>(name).value());
  }
  static void Await(const std::function<bool()>& condition) {
    if (!StepUntil(condition)) Fail("waited in vain");
  }

  std::string program = "kelt";
  std::shared_ptr<DesktopActivity> activity;

 private:
  Ref<SceneObject> driver_;
  std::string calls_;
};

}  // namespace kelt::test
