#include "app/engine.h"
#include "app/my_run_time.h"
#include "net/http_loader.h"
#include "platform/base/time.h"
#include "platform/reflect/registry.h"
#include "platform/web/web_form.h"
#include "platform/web/web_request.h"
#include "update/log_panel.h"

namespace kelt {
namespace {

/// A task that a script holds until it enqueues it.
struct UnstartedTask {
  Task task;
};

std::shared_ptr<UnstartedTask> Hold(Task task) { return std::make_shared<UnstartedTask>(std::move(task)); }

// A script's listener is known by its function, and leaves with its machine.
void Listen(Event<>& event, const LuaFunction& listener) {
  if (!listener) return;
  const auto call = [listener] { listener.Call(); };
  event.Add(listener.identity(), call, listener.script()->lifetime());
}

void StopListening(Event<>& event, const LuaFunction& listener) {
  if (listener) event.Remove(listener.identity());
}

void DescribeMyRunTime(reflect::Registry& types) {
  types.Class<MyRunTime>("MyRunTime")
      .Internal()
      .Field("intercept", &MyRunTime::intercept)
      .Field("QuitCB", &MyRunTime::QuitCB)
      .Method("DisableQuit", &MyRunTime::DisableQuit)
      .Method("ClearQuitAction", &MyRunTime::ClearQuitAction)
      .Method("AddQuitWait", &MyRunTime::AddQuitWait)
      .Method("RemoveQuitWait", &MyRunTime::RemoveQuitWait)
      .Method("SetQuitAction", &MyRunTime::SetQuitAction);
}

}  // namespace

void DescribeEngine(reflect::Registry& types) {
  using Action = Engine::Action;
  using Listener = const LuaFunction&;
  DescribeMyRunTime(types);
  types.Class<UnstartedTask>("Engine.UnstartedTask");
  types.Class<ITickObject>("Core.Interface.ITickObject").Method("Update", &ITickObject::Update);
  types.Class<Engine, Component>("Engine")
      .Property("instance", &Engine::instance)
      .Property("isQuitting", &Engine::isQuitting)
      .Property("httpLoader", &Engine::httpLoader)
      .Property("mTimeScale", &Time::timeScale, &Time::SetTimeScale)
      .Field("isWeChat", &Engine::isWeChat)
      .Field("isShowingExitPanel", &Engine::isShowingExitPanel)
      .Field("isFirstLogin", &Engine::isFirstLogin)
      .Field("isShowGUILog", &Engine::isShowGUILog)
      .Field("remote_versionData", &Engine::remote_versionData)
      .Field("isNeedCheckNet", &Engine::isNeedCheckNet)
      .Field("_logPanel", &Engine::_logPanel)
      .Property(
          "strBuilder", [](Engine&) { return Engine::GetLogError(); },
          [](Engine&, std::string text) { Engine::SetLogError(std::move(text)); })
      .Event("logCallBack", &Engine::logCallBack)
      .Event("_pauseDelegate", &Engine::_pauseDelegate)
      .Event("_resumeDelegate", &Engine::_resumeDelegate)
      .Method("Exists", &Engine::Exists)
      .Method("StartUp", &Engine::StartUp)
      .Method("InitGame", &Engine::InitGame)
      .Method("ReStartGame", &Engine::ReStartGame)
      .Method("CheckIsCheckNetNotMax", &Engine::CheckIsCheckNetNotMax)
      .Method("ClearGame", &Engine::ClearGameLater)
      .Method(
          "Enqueue", [](Engine&, Action action) { Engine::Enqueue(std::move(action)); },
          [](Engine&, UnstartedTask& held) { Engine::Enqueue(std::move(held.task)); })
      .Method("DoAfter", Overload<int, Action>(&Engine::DoAfter), Overload<float, Action>(&Engine::DoAfter))
      .Method("DoAfterFrame", &Engine::DoAfterFrame)
      .Method("DoAfterTime", &Engine::DoAfterTime)
      .Method("_DoAfterFrame",
              [](Engine&, int frames, Action action) { return Hold(Engine::_DoAfterFrame(frames, std::move(action))); })
      .Method("_DoAfterTime", [](Engine&, float seconds,
                                 Action action) { return Hold(Engine::_DoAfterTime(seconds, std::move(action))); })
      .Method("AddTickObject", &Engine::AddTickObject)
      .Method("RemoveTickObject", &Engine::RemoveTickObject)
      .Method("StartRequestText", WithDefaults(&Engine::StartRequestText, nullptr, nullptr, 0.0f, int64_t{0}))
      .Method("StartRequestFile", WithDefaults(&Engine::StartRequestFile, nullptr, 0.0f, int64_t{0}))
      .Method("downloadPicture", &Engine::downloadPicture)
      .Method("AddContentToErrorLog", [](Engine&, std::string_view text) { Engine::AddContentToErrorLog(text); })
      .Method("GetLogError", [](Engine&) { return Engine::GetLogError(); })
      .Method("ShowLogPanel", &Engine::ShowLogPanel)
      .Method("AddPauseDelegate", [](Engine& self, Listener f) { Listen(self._pauseDelegate, f); })
      .Method("AddResumeDelegate", [](Engine& self, Listener f) { Listen(self._resumeDelegate, f); })
      .Method("RemovePauseDelegate", [](Engine& self, Listener f) { StopListening(self._pauseDelegate, f); })
      .Method("RemoveResumeDelegate", [](Engine& self, Listener f) { StopListening(self._resumeDelegate, f); })
      .Method("SetPauseCallback", &Engine::SetPauseCallback)
      .Method("SetQuitCallback", &Engine::SetQuitCallback)
      .Method("SetFocusCallback", &Engine::SetFocusCallback)
      .Method("RemoveQuitWait", &Engine::RemoveQuitWait)
      .Method("AddQuitAction", &Engine::AddQuitAction)
      .Method("RemoveQuitAction", &Engine::RemoveQuitAction)
      .Internal()
      .Property("_instance", &Engine::instance)
      .Property("_isQuitting", &Engine::isQuitting)
      .Field("_isFirstLogin", &Engine::isFirstLogin)
      .Field("_isNeedCheckNet", &Engine::isNeedCheckNet)
      .Field("m_httpLoader", &Engine::m_httpLoader)
      .Field("flg", &Engine::flg)
      .Field("_updateByFlg", &Engine::_updateByFlg)
      .Field("_isSwitchAccount", &Engine::_isSwitchAccount)
      .Field("_delayCheckNetTime", &Engine::_delayCheckNetTime)
      .Field("_checkNetErrorNetCount", &Engine::_checkNetErrorNetCount)
      .Field("_maxCheckNetErrorNetCount", &Engine::_maxCheckNetErrorNetCount)
      .Field("tempStrBuilder", &Engine::tempStrBuilder)
      .Field("_appPauseCallback", &Engine::_appPauseCallback)
      .Field("_AppFocusCallback", &Engine::_AppFocusCallback)
      .Field("_AppQuitCallback", &Engine::_AppQuitCallback)
      .Method("OnAppConfigCom", &Engine::OnAppConfigCom)
      .Method("OnApplicationPause", &Engine::OnApplicationPause)
      .Method("OnApplicationQuit", &Engine::OnApplicationQuit);
}

}  // namespace kelt
