// The launcher's part in the update: starting it, stepping it, and answering what it reports.

#include "update/assets_behaviour.h"

#include <memory>
#include <vector>

#include "app/engine.h"
#include "app/game_config.h"
#include "app/log_help.h"
#include "app/logger.h"
#include "app/util/threader.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/application.h"
#include "platform/base/text.h"
#include "scene/scene_manager.h"
#include "sdk/sdk_helper.h"
#include "ui/scene.h"
#include "update/launcher_ui.h"
#include "update/loading_panel.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

using launcher::Text;

bool InCheckMode() { return VersionMgr::instance().GetDeliverState() == DeliverServerEnum::Check; }

/// None for a state that leaves the text as it is.
std::optional<std::string> StateText(UpdateState state) {
  switch (state) {
    case UpdateState::checkServerDeliver:
    case UpdateState::loadPreCfg:
    case UpdateState::loadVersionData:
    case UpdateState::preDownload:
      return Text(LanguageId::CheckUpdate);
    case UpdateState::loadDBFile:
      return Text(LanguageId::CheckDownload);
    case UpdateState::loadPreFiles:
      return InCheckMode() ? "" : Text(LanguageId::LoadAssetToMembery);
    case UpdateState::done:
      return InCheckMode() ? "" : Text(LanguageId::UpdateFinish);
    case UpdateState::error:
      return Text(LanguageId::Error);
    default:
      return std::nullopt;
  }
}

void TellEventUploadTheVersion() {
  const Ref<LogHelp>& log = LogHelp::instance();
  if (!log) return;
  log->SetAppVer(VersionMgr::instance().GetShowVersion());
  log->SetAppVersionTime(VersionMgr::instance().GetVersionTime());
}

void QuitApplication() { Application::Quit(); }

/// A dialog that files cannot be saved, whose asker waits for its answer.
struct StoreQuestion {
  AssetsBehaviour::Action retry;
  AssetsBehaviour::Action giveUp;
  bool answered = false;
  /// A two-button dialog has been shown since the question was asked: this one, or the one that it made way for.
  bool shown = false;
};

std::vector<std::shared_ptr<StoreQuestion>>& StoreQuestions() {
  static std::vector<std::shared_ptr<StoreQuestion>> questions;
  return questions;
}

}  // namespace

AssetsBehaviour& AssetsBehaviour::instance() {
  static AssetsBehaviour* const instance = new AssetsBehaviour;
  return *instance;
}

void AssetsBehaviour::Init(bool useUpdate) {
  this->useUpdate = useUpdate;
  vm = &VersionMgr::instance();
  am = &AssetMgr::instance();
  vm->Init();
  am->Init();
  TellEventUploadTheVersion();
  if (const Ref<LogHelp>& log = LogHelp::instance()) Guarded([&] { log->ActiveGameHttpRequest(); });
  vmStartUpdate();
}

void AssetsBehaviour::vmStartUpdate() {
  // Nothing could be downloaded or kept. The player may make room and retry, which comes back here. Without the update
  // nothing needs to be downloaded, and the launcher loads no fonts that a dialog could wait for, so the game starts.
  if (const std::string problem = Application::PrepareFolders(); !problem.empty() && useUpdate) {
    return Error(ErrorType::io, problem);
  }
  const auto own = [this](auto method) { return std::bind_front(method, this); };
  VersionMgr::instance().StartUpdate(own(&AssetsBehaviour::Complete), own(&AssetsBehaviour::Progerss),
                                     own(&AssetsBehaviour::State), own(&AssetsBehaviour::Error), useUpdate,
                                     own(&AssetsBehaviour::AppUpdate));
}

void AssetsBehaviour::RecheckUpdate(Action cb) {
  if (useUpdate) {
    CreateLoadPanel([this, cb = std::move(cb)](const Ref<LoadingPanel>&) {
      reUpdate = true;
      reCheckCB = cb;
      vmStartUpdate();
    });
  } else if (cb) {
    cb();
  }
}

void AssetsBehaviour::Step() {
  FollowCannotStore();
  if (!vm || !am) return;
  const Ref<SDKHelper> sdk = SDKHelper::instance();
  if (sdk && sdk->isNeedStopGameUpdate && vm->state() != UpdateState::checkServerDeliver) return;
  vm->Step();
  am->Step();
  Resourcer::Step();
  // Scripts dismiss the panel by resetting its status.
  if (_loadPanel && loadingPanelStatus == LoadingPanelStatus::LoadingPanel_None) DestroyLoadPanel();
}

std::string AssetsBehaviour::GetVersion() const { return VersionMgr::instance().GetShowVersion(); }

void AssetsBehaviour::Quit() {
  VersionMgr::instance().Clear();
  Threader::Clear();
}

void AssetsBehaviour::State(UpdateState s) {
  Logger::Log("AssetsBehaviour.State() UpdateState:{}", NameOf(s));
  currentState = s;
  state = StateText(s).value_or(state);
  if (s == UpdateState::done) TellEventUploadTheVersion();
  if (!_loadPanel) return;

  const VersionMgr& versions = VersionMgr::instance();
  _loadPanel->SetState(s);
  _loadPanel->SetLoading(state);
  Logger::Log("AssetsBehaviour.State() UpdateState:{} sver {}  snver {}", NameOf(s), versions.GetShowVersion(),
              versions.GetShowNewVersion());
  _loadPanel->SetVersion(versions.GetShowVersion(), versions.GetShowNewVersion());
}

void AssetsBehaviour::Progerss(int64_t cur, int64_t total) {
  if (total == 0 || !_loadPanel) return;
  _loadPanel->SetLoading(ProgressText(cur, total));
  _loadPanel->SetSliderValue(static_cast<float>(cur) / total);
}

std::string AssetsBehaviour::ProgressText(int64_t cur, int64_t total) const {
  const double percent = 100.0 * cur / total;
  switch (currentState) {
    case UpdateState::preDownload:
      return text::Format("{0}{1:F1}%", {state, percent});
    case UpdateState::loadDBFile:
      return text::Format("{0}{1:F0}%", {state, percent});
    case UpdateState::loadPreFiles:
      return InCheckMode() ? "" : text::Format("{0}{1}/{2}", {state, cur, total});
    default:
      return "";
  }
}

void AssetsBehaviour::Error(ErrorType type, const std::string& error) {
  Logger::LogError("AssetsBehaviour.Error() type:{},error:{}", NameOf(type), error);
  const Ref<Engine>& engine = Engine::instance();
  // The engine will start the update again by itself.
  if (type == ErrorType::net && engine->isNeedCheckNet && engine->CheckIsCheckNetNotMax()) return;
  if (isCompleteDecodeFont) return ShowError(type, error);
  GameConfig::instance()->AddLanguageLoadCallback([this, type, error] { ShowError(type, error); });
  // A run that failed at its first step has not asked for them yet.
  OnDecodeFont();
}

void AssetsBehaviour::ShowError(ErrorType type, const std::string& error) {
  const std::string message =
      type == ErrorType::other ? error : Text(type == ErrorType::net ? LanguageId::Reconnet : LanguageId::NotEnough);
  ShowRetryOrQuit(message, [this] { vmStartUpdate(); });
}

void AssetsBehaviour::ShowCannotStore(Action retry, Action giveUp) {
  const auto question = std::make_shared<StoreQuestion>(std::move(retry), std::move(giveUp));
  const auto answer = [question](Action action) {
    return [question, action = std::move(action)] {
      question->answered = true;
      if (action) action();
    };
  };
  StoreQuestions().push_back(question);
  if (_loadPanel) {
    const VersionMgr& versions = VersionMgr::instance();
    _loadPanel->SetVersion(versions.GetShowVersion(), versions.GetShowNewVersion());
  }
  // The dialog replaces one that is shown, and is dropped while another is on its way.
  Confirm(Text(LanguageId::Notice), Text(LanguageId::NotEnough), "", answer(question->retry), answer(QuitApplication),
          true, Text(LanguageId::Confirm), Text(LanguageId::ExitGame));
}

void AssetsBehaviour::FollowCannotStore() {
  std::vector<std::shared_ptr<StoreQuestion>>& questions = StoreQuestions();
  if (questions.empty()) return;
  const bool shown = static_cast<bool>(confirmGo);
  const bool coming = loadConfirmAid != kNoUid;
  std::vector<std::shared_ptr<StoreQuestion>> unanswered;
  for (const std::shared_ptr<StoreQuestion>& question : std::exchange(questions, {})) {
    if (question->answered) continue;
    question->shown |= shown;
    if (shown || coming) {
      questions.push_back(question);
    } else {
      unanswered.push_back(question);
    }
  }
  // After the list is whole again, as a retry may ask once more.
  for (const std::shared_ptr<StoreQuestion>& question : unanswered) {
    if (const Action& next = question->shown ? question->retry : question->giveUp) Guarded(next);
  }
}

void AssetsBehaviour::ShowRetryOrQuit(const std::string& message, Action retry) {
  Confirm(Text(LanguageId::Notice), message, "", std::move(retry), QuitApplication, true, Text(LanguageId::Confirm),
          Text(LanguageId::ExitGame));
}

void AssetsBehaviour::AppUpdate(bool force) {
  const Action update = [this] { _AppUpdate(); };
  Confirm(Text(LanguageId::Notice), Text(force ? LanguageId::NeedUpdate : LanguageId::AskUpdate),
          Text(LanguageId::SuggestDownload), update, QuitApplication, true, Text(LanguageId::Confirm),
          Text(LanguageId::Cancel));
}

void AssetsBehaviour::_AppUpdate() {
  // The dialog is gone, so the client must end even when the channel fails.
  Guarded([] { SDKHelper::instance()->UpdateApp(VersionMgr::instance().GetAppUpdateURL()); });
  QuitApplication();
}

void AssetsBehaviour::Complete() {
  Logger::Log("AssetsBehaviour:Complete()");
  Engine::instance()->StartUp();
}

void AssetsBehaviour::ClearGame() {
  Engine::instance()->ClearGame(Engine::kIdle);
  Clear();
  SceneManager::LoadLevel("Loading");
}

void AssetsBehaviour::ReStartGame() {
  Scene::instance()->RevertCamera();
  vmStartUpdate();
}

void AssetsBehaviour::Clear() {
  Quit();
  ClearWindow();
  ClearBgPanel();
  DestroyLoadPanel();
  AssetMgr::instance().Clear();
  initFont = isCompleteDecodeFont = false;
}

}  // namespace kelt
