/*
 * Runs the update screen: it fills captions and progress, rotates background pictures and counts
 * hidden taps. OnCreate requests the rotating textures, Start fills the captions and applies the
 * server's mode, and Update changes pictures once all of them have arrived. Other code drives the
 * display through the Set methods, which pass over widgets that the template left out. The tap
 * handlers each keep a counter and act when it reaches triggerNum, turning on logs or deleting the
 * cached address files.
 */
#include "update/loading_panel.h"

#include <algorithm>

#include "app/engine.h"
#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/file_tool.h"
#include "platform/base/json.h"
#include "platform/base/time.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/controls/progress_bar.h"
#include "platform/gui/widgets/label.h"
#include "platform/gui/widgets/sprite.h"
#include "platform/gui/widgets/texture_widget.h"
#include "sdk/platform_data.h"
#include "sdk/sdk_helper.h"
#include "ui/ui_util.h"
#include "update/assets_behaviour.h"
#include "update/launcher_ui.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

void Write(const Ref<Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void Show(const Ref<Component>& component, bool shown) {
  if (component) component->owner().SetActive(shown);
}

}  // namespace

void LoadingPanel::OnCreate() {
  if (timeVersion) {
    const Ref<SDKHelper> sdk = SDKHelper::instance();
    timeVersion->SetText(VersionMgr::instance()._installBuildTime + (sdk ? sdk->GetAppVersion() : ""));
    launcher::AddHiddenButton(&timeVersion->transform(), {-70, 0, 0}, {300, 100, 0},
                              Bind(this, &LoadingPanel::OnClick_timeVersion));
  }
  StartChangeBg();
  Write(stateDes, "");
}

// SetState must come after ShowCaptions: in check mode it blanks two of the captions just written,
// and in the other order they would reappear.
void LoadingPanel::Start() {
  ShowCaptions();
  if (uiEffectList.empty() && _slider) {
    uiEffectList.push_back(_slider->transform().Find("ThumbNodePanel/ThumbNode/Thumb/ui_run"));
  }
  RequestCertificate();
  AddClickToCurrVersion();
  AddClickToLastVersion();
  ChangeBgNew();
  SetState(VersionMgr::instance().state());
}

// Lets go of the shared picture, so the next ShowEditionPicture loads it again from its file.
void LoadingPanel::OnDestroy() { AssetsBehaviour::instance().loadBgTexture = nullptr; }

void LoadingPanel::ShowCaptions() {
  Write(curVersionTip, launcher::Text(LanguageId::CurVersionTip));
  Write(newVersionTip, launcher::Text(LanguageId::NewVersionTip));
  Write(gameTip, launcher::Text(LanguageId::GameTip));
  const Ref<SDKHelper> sdk = SDKHelper::instance();
  if (sdk && sdk->GetIsNotShowScreenTimeTip()) Show(gameTip, false);
}

void LoadingPanel::RequestCertificate() {
  Write(Certificate, "");
  if (!Certificate || !SDKHelper::instance() || !Engine::Exists()) return;
  const std::string url =
      fmt::format("{}server/getCertificate?sub_channel_id={}", GameConfig::instance()->platformData().host(),
                  SDKHelper::instance()->GetSubChannelId());
  // The callback keeps the label rather than `this`, so a late answer does not touch a destroyed
  // panel. A failed request, unreadable text or a null info leaves the label blank, as set above.
  Engine::instance()->StartRequestText(url, [label = Certificate](int status, const std::string& text, auto&) {
    const std::optional<Json> reply = Json::TryParse(text);
    if (status == 1 && reply && !(*reply)["info"].IsNull()) Write(label, (*reply)["info"].ToText());
  });
}

void LoadingPanel::SetIsNormalLoader(bool isNormalLoader) {
  isNormalLoader_ = isNormalLoader;
  for (const Ref<Label>& label : {version, newVersion, stateDes}) Show(label, !isNormalLoader);
}

void LoadingPanel::SetLoading(const std::string& s) { Write(stateDes, s); }

// At 0.25 the highlight has turned by -90 degrees. The sprite fades in sooner: its alpha is 0.5 at
// 0.05 and stays at 1 from 0.1 on.
void LoadingPanel::SetSliderValue(float value) {
  if (_slider) _slider->SetValue(value);
  if (_highLight) _highLight->SetLocalEulerAngles({0, 0, -360 * value});
  if (_highSprite) _highSprite->SetAlpha(std::min(value * 10, 1.0f));
}

void LoadingPanel::SetVersion(const std::string& ver, const std::string& newVer) {
  Write(version, ver);
  Write(newVersion, newVer);
}

// Outside check mode the slider is shown again, but the two tips are not rewritten; ShowCaptions
// does that, in Start.
void LoadingPanel::SetState(UpdateState) {
  const bool checkMode = VersionMgr::instance().GetDeliverState() == DeliverServerEnum::Check;
  Show(_slider, !checkMode);
  if (!checkMode) return;
  Write(curVersionTip, "");
  Write(newVersionTip, "");
}

void LoadingPanel::SetUIEffectEnable(bool enable) {
  // Loops over a copy, so that code run by SetActive may change uiEffectList without invalidating
  // the iteration.
  for (const Ref<Transform>& effect : std::vector(uiEffectList)) Show(effect, enable);
}

// Backgrounds.

void LoadingPanel::ChangeBgNew() {
  if (!bgNew) bgNew = UIUtil::GetChildByName<TextureWidget>(Ref(this), "trsContent/ui_loading_A/TextureNew");
  if (bgNew && AssetsBehaviour::instance().loadBgTexture) Logger::LogWarning("loadBgTexture is have laoded");
  launcher::ShowEditionPicture(bgNew);
}

void LoadingPanel::StartChangeBg() {
  if (imgTotal <= 0) return;
  launchTexture.assign(1, nullptr);
  isStart = false;
  // Answers to an earlier call carry an older number and are dropped; otherwise they would mix
  // into the list just reset. The reset precedes the loop, so an answer may come at once.
  const int request = ++backgroundRequest_;
  for (int number = 1; number < imgTotal; ++number) {
    UIUtil::GetTexture(fmt::format("LoadBg/loadingbg{}", number),
                       Bind(this, [request](LoadingPanel& self, const Ref<Object>& asset, bool) {
                         if (request == self.backgroundRequest_) self.OnBackgroundLoaded(asset.As<Texture>());
                       }));
  }
}

void LoadingPanel::OnBackgroundLoaded(const Ref<Texture>& texture) {
  if (!texture) return;
  // With imgTotal 5, slot 0 and textures 1 to 4 make five entries, and the last arrival starts the
  // rotation. Pictures stand in order of arrival. A failed load adds nothing, so the count stays
  // short and the rotation does not start.
  launchTexture.push_back(texture);
  if (std::ssize(launchTexture) == imgTotal) StartChange();
}

void LoadingPanel::StartChange() {
  timeSpan = Time::realtimeSinceStartup();
  curImgIdx = 0;
  isStart = true;
}

void LoadingPanel::Update() {
  if (!isStart || Time::realtimeSinceStartup() - timeSpan < showTime) return;
  timeSpan = Time::realtimeSinceStartup();
  // Index 0 leaves the widget as it is. With five slots and a showTime of 5, nothing changes at 5
  // seconds, slot 1 appears at 10 and slot 4 at 25, which then stays through the turn of index 0
  // until 35.
  if (curImgIdx > 0 && bg) bg->SetMainTexture(launchTexture[curImgIdx]);
  curImgIdx = (curImgIdx + 1) % launchTexture.size();
}

// Hidden support taps.

void LoadingPanel::AddClickToCurrVersion() {
  if (!version) return;
  launcher::AddHiddenButton(version->transform().Find("version"), {0, 40, 0}, {400, 40, 20},
                            Bind(this, &LoadingPanel::OnClick_currVersionTip));
}

void LoadingPanel::AddClickToLastVersion() {
  if (!newVersion) return;
  launcher::AddHiddenButton(newVersion->transform().Find("version"), {0, -20, 0}, {400, 40, 20},
                            Bind(this, &LoadingPanel::OnClick_lastVersionTip));
}

void LoadingPanel::OnClick_timeVersion() {
  // The count rises inside the log call's argument, here and in the next two handlers, so removing
  // the log line would stop the counting. With triggerNum 3, taps 1 and 2 return early and tap 3
  // acts; later taps act again, since the count is not reset.
  Log::Info("LoadingPanel.OnClick_timeVersion()  guiLogCount:{}", ++guiLogCount);
  if (guiLogCount < triggerNum) return;
  Log::Info("LoadingPanel.OnClick_timeVersion() isShowGUILog = true");
  Engine::isShowGUILog = true;
}

void LoadingPanel::OnClick_currVersionTip() {
  Log::Info("LoadingPanel.OnClick_lastVersionTip() isClear = true logCount:{}", ++logCount);
  if (logCount < triggerNum) return;
  GameConfig::instance()->SetAllLogStatus(true);
  Log::Info("LoadingPanel.OnClick_currVersionTip() isLog = true");
  isLog = true;
}

void LoadingPanel::OnClick_lastVersionTip() {
  Log::Info("LoadingPanel.OnClick_lastVersionTip() isClear = true clearCount:{}", ++clearCount);
  if (clearCount < triggerNum) return;
  isClear = true;
  for (const std::string& path : launcher::AddressFiles()) FileTool::DeleteFile(path);
}

}  // namespace kelt
