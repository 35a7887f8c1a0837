#include "app/engine.h"

#include "app/app_config_info.h"
#include "app/game_config.h"
#include "app/logger.h"
#include "app/lua/lua_client_vorn.h"
#include "app/my_run_time.h"
#include "app/tick.h"
#include "app/unattended.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "net/tcp_game_client_for_lua.h"
#include "platform/base/application.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/gfx/lighting/render_settings.h"
#include "platform/gui/events/ui_hooks.h"
#include "platform/gui/input/input.h"
#include "platform/world/scene_object.h"
#include "sdk/platform_data.h"
#include "sdk/sdk_helper.h"
#include "ui/sound_manager.h"
#include "update/assets_behaviour.h"
#include "update/loading_panel.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

Ref<Engine> _instance;
bool _isQuitting = false;

AssetsBehaviour& launcher() { return AssetsBehaviour::instance(); }

void ClearGameServerClients() {
  if (TcpGameClientForLua::ins) TcpGameClientForLua::Clear();
}

void ShowLoadPanel() {
  Logger::Log("Engine:CreateLoadPanel()");
  launcher().CreateLoadPanel([](const Ref<LoadingPanel>&) { launcher().SetLoadPanelIsNormalLoader(true); });
}

}  // namespace

const Ref<Engine>& Engine::instance() { return _instance; }

bool Engine::isQuitting() { return _isQuitting; }

void Engine::OnCreate() {
  // Without a configuration the start has failed already, and has said why.
  if (_instance || !GameConfig::instance()) return DestroyImmediate(this);
  _instance = this;
  owner().KeepAcrossScenes();
  owner().AddComponent<SDKHelper>();
  Application::SetBackgroundLoadingPriority(LoadingPriority::Low);
  if (Application::isMobilePlatform()) Application::SetSleepTimeout(Application::kNeverSleep);
  // A window keeps to the game's rate from its first frame, so that the launcher draws no more than the game will.
  // Headless runs, which nobody watches, go as fast as they can until the start-up.
  if (!Application::isHeadless()) Application::SetTargetFrameRate(GameConfig::instance()->frameRate);
}

void Engine::Start() {
  GameConfig& config = *GameConfig::instance();
  AssetMgr::useLocalAsset = config.useLocalAssets;
  if (!AssetConst::isNeedAppConfig) return OnAppConfigCom(false);
  // The number only keeps caches from answering.
  const std::string salt = text::FromNumber(Random::shared().Range(0.0f, 99.999f));
  AppConfigInfo::Instance().LoadConfig(config.platformData().host() + "server/vuq?m=" + salt,
                                       Bind(this, &Engine::OnAppConfigCom));
}

void Engine::OnAppConfigCom(bool /*success*/) {
  GameConfig& config = *GameConfig::instance();
  launcher().Init(!config.useLocalAssets);
  if (AssetConst::IOS_Assets_MaJiaBao && !config.IsNetworkReachability()) {
    launcher().OnDecodeFont();
    isNeedCheckNet = true;
  }
  if (const Ref<SDKHelper> sdk = SDKHelper::instance()) sdk->SetCheckAppUpdate();
}

void Engine::StartUp() {
  // A renewed update ends here too.
  if (!std::exchange(startedUp_, true)) {
    CaptureErrors();
    Application::SetTargetFrameRate(GameConfig::instance()->frameRate);
    RenderSettings::fogMode = FogMode::Linear;
    Input::SetMultiTouchEnabled(true);
    SoundManager::instance().Init();
  }
  InitGame();
}

void Engine::InitGame() {
  // A script that has asked for a clear gets its start after that.
  if (deferredClear_) deferredClear_ = kStartRequested;
  if (LuaClient::instance()) {
    if (flg == kStartRequested) flg = kIdle;
    return;
  }
  const Ref<LoadingPanel>& panel = AssetsBehaviour::_loadPanel;
  Logger::Log("Engine:InitGame() AssetsBehaviour._loadPanel:{}", panel ? panel->ToString() : "");
  Unattended::ScriptsStarted();
  owner().AddComponent<LuaClientVorn>();
  _updateByFlg = true;
  flg = kIdle;

  const Ref<SDKHelper> sdk = SDKHelper::instance();
  if (_isSwitchAccount && sdk && !sdk->IsSupportSwitchLogin()) {
    Logger::LogWarning("Engine:InitGame() _isSwitchAccount   AutoLogin ");
    sdk->AutoLogin();
  }
}

void Engine::ReStartGame(bool isSwitchAccount) {
  deferredClear_.reset();
  flg = kClearRequested;
  _isSwitchAccount = isSwitchAccount;
}

void Engine::ClearGame(int nextState) {
  Guarded(ShowLoadPanel);
  DestroyImmediate(LuaClient::instance());
  Guarded(AssetsBehaviour::ClearWindow);
  UiHooks::Clear();
  Resourcer::ClearLuaBytes();
  deferredClear_.reset();
  flg = nextState;
}

// One step's failure must not starve those after it.
void Engine::Update() {
  RunQueuedWork();
  Guarded([this] { StepRestart(); });
  TickManager::GetIns().Update(Time::deltaTime());
  StepTickObjects();
  Guarded([] { launcher().Step(); });
  Guarded([] { SoundManager::instance().Step(); });
  CheckNetwork();
}

void Engine::StepRestart() {
  if (!_updateByFlg) return;
  if (deferredClear_) {
    ClearGame(*deferredClear_);
  } else if (flg == kClearRequested) {
    ClearGame(kStartRequested);
  } else if (flg == kStartRequested) {
    InitGame();
  }
}

bool Engine::CheckIsCheckNetNotMax() const { return _checkNetErrorNetCount < _maxCheckNetErrorNetCount; }

void Engine::CheckNetwork() {
  if (!isNeedCheckNet || !CheckIsCheckNetNotMax()) return;
  _delayCheckNetTime -= Time::deltaTime();
  if (_delayCheckNetTime > 0) return;
  _delayCheckNetTime = kNetCheckInterval;
  ++_checkNetErrorNetCount;
  Logger::LogWarning("start check net");
  if (GameConfig::instance()->IsNetworkReachability()) {
    Logger::LogWarning("net link");
  } else if (CheckIsCheckNetNotMax()) {
    return;
  }
  Guarded([] { launcher().vmStartUpdate(); });
  isNeedCheckNet = false;
  _checkNetErrorNetCount = 0;
}

void Engine::OnApplicationPause(bool paused) {
  Logger::Log("Engine.OnApplicationPause() pauseStatus:{}", text::FromBool(paused));
  if (const auto callback = _appPauseCallback) Guarded([&] { callback(paused); });
  (paused ? _pauseDelegate : _resumeDelegate)();
}

void Engine::RemoveQuitAction() { MyRunTime::ClearQuitAction(); }

void Engine::OnApplicationQuit() {
  Logger::Log("Engine OnApplicationQuit ");
  if (MyRunTime::intercept) return;
  ClearGameServerClients();
  _isQuitting = true;
  VersionMgr::instance().Clear();
}

void Engine::OnDestroy() {
  if (_instance != this) return;
  ClearGameServerClients();
  StopCapturingErrors();
}

}  // namespace kelt
