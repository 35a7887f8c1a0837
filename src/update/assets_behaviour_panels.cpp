// What the launcher shows, in the order it comes: the background panel, fonts, shaders and the loading panel.

#include "app/game_config.h"
#include "app/logger.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/gui/widgets/texture_widget.h"
#include "ui/ui_util.h"
#include "update/assets_behaviour.h"
#include "update/launcher_ui.h"
#include "update/loading_panel.h"
#include "update/version_mgr.h"

namespace kelt {

using enum LoadingPanelStatus;

void AssetsBehaviour::CreateBgPanel(std::function<void(Ref<SceneObject>)> callback) {
  Logger::LogWarning("AssetsBehaviour.CreateBgPanel() _bgPanel is null:{}", text::FromBool(!_bgPanel));
  if (_loadPanel || _bgPanel || bgPanelStatus != LoadingPanel_None) return;
  bgPanelStatus = LoadingPanel_Asyn_start;
  launcher::Load("UI_JustBgPanel", _bgPanelAid, [this, callback = std::move(callback)](const Ref<SceneObject>& panel) {
    Logger::Log("AssetsBehaviour.CreateBgPanel() Resourcer.GetAsync() MAIN/UI_JustBgPanel callback");
    bgPanelStatus = LoadingPanel_Async_done;
    _bgPanel = panel;
    ChangeBgNew();
    if (callback) callback(panel);
  });
}

void AssetsBehaviour::ChangeBgNew() {
  if (_bgPanel) launcher::ShowEditionPicture(UIUtil::GetChildByName<TextureWidget>(_bgPanel, "trsContent/TextureNew"));
}

void AssetsBehaviour::ClearBgPanel() {
  Logger::LogWarning("AssetsBehaviour.ClearBgPanel() _bgPanel is null:{}", text::FromBool(!_bgPanel));
  Resourcer::RemoveAsync(std::exchange(_bgPanelAid, kNoUid));
  Destroy(std::exchange(_bgPanel, nullptr));
  bgPanelStatus = LoadingPanel_None;
}

void AssetsBehaviour::OnDecodeFont() {
  if ((AssetConst::IOS_Assets_MaJiaBao || useUpdate) && !initFont) {
    RequestFonts();
  } else if (initFont && loadingPanelStatus == LoadingPanel_None) {
    // A later run waits for the loading panel too, and nothing else would bring it back.
    ShowLoadAfterFonts();
  }
  if (AssetMgr::useLocalAsset) isCompleteDecodeFont = true;
}

void AssetsBehaviour::RequestFonts() {
  initFont = true;
  isCompleteDecodeFont = false;
  decodeFontNum = 0;
  for (const std::string& name : GameConfig::instance()->GetFonts()) {
    const std::string path = AssetConst::GetAssetDir(AssetType::font) + text::ToLower(name);
    if (AssetMgr::useLocalAsset) {
      AssetMgr::instance().GetAsset(path, AssetType::font, false);
      ++decodeFontNum;
    } else {
      const auto onLoaded = [this, path](const Ref<Object>&, bool) { OnFontLoaded(path); };
      Resourcer::DownloadAssetBundleAsync(path, onLoaded, kNoUid, LoadPriority::AsyncHigh, false);
    }
  }
}

void AssetsBehaviour::OnFontLoaded(const std::string& path) {
  // This reference keeps the font for the whole run. After a failed download it is that of the copy on the device.
  AssetMgr::instance().GetAsset(path, AssetType::font, false);
  isCompleteDecodeFont = ++decodeFontNum >= GameConfig::instance()->GetFonts().size();
  if (isCompleteDecodeFont) GameConfig::instance()->CallLanguageLoadCallback();
  ShowLoadAfterFonts();
}

void AssetsBehaviour::ShowLoadAfterFonts() {
  const bool staysOnBackground =
      VersionMgr::instance().GetDeliverState() == DeliverServerEnum::Check || GameConfig::instance()->isNeedSubmitXX;
  if (isCompleteDecodeFont && !staysOnBackground) StartShowLoad();
}

void AssetsBehaviour::StartShowLoad() {
  const auto showPanel = [this](const Ref<Object>&, bool) {
    Guarded(Resourcer::WarmupShader);
    CreateLoadPanel();
  };
  if (AssetMgr::useLocalAsset) {
    GameConfig::instance()->CallLanguageLoadCallback();
    return showPanel(nullptr, true);
  }
  const std::string path = AssetConst::GetAssetDir(AssetType::shader) + "shader";
  Resourcer::DownloadAssetBundleAsync(path, showPanel, kNoUid, LoadPriority::AsyncHigh, false);
}

void AssetsBehaviour::CreateLoadPanel(std::function<void(Ref<LoadingPanel>)> callback) {
  Logger::LogWarning("AssetsBehaviour.CreateLoadPanel() _loadPanel is null:{}", text::FromBool(!_loadPanel));
  if (_loadPanel || loadingPanelStatus != LoadingPanel_None) return;
  loadingPanelStatus = LoadingPanel_Asyn_start;
  launcher::Load("UI_LoadPanel", loadPanelAid_, [this, callback = std::move(callback)](const Ref<SceneObject>& panel) {
    Logger::Log("AssetsBehaviour.CreateLoadPanel() Resourcer.GetAsync() MAIN/UI_LoadPanel callback");
    // Without a panel the update goes on all the same, in front of the background.
    loadingPanelStatus = LoadingPanel_Async_done;
    if (panel) {
      ClearBgPanel();
      _loadPanel = panel->GetOrAddComponent<LoadingPanel>();
      _loadPanel->SetIsNormalLoader(false);
    }
    if (callback) callback(_loadPanel);
  });
}

void AssetsBehaviour::DestroyLoadPanel() {
  Logger::Log("AssetsBehaviour:DestroyLoadPanel() _loadPanel is null:{}", text::FromBool(!_loadPanel));
  // One that is still on its way would otherwise cover the game for good.
  Resourcer::RemoveAsync(std::exchange(loadPanelAid_, kNoUid));
  if (const Ref<LoadingPanel> panel = std::exchange(_loadPanel, nullptr)) {
    Destroy(&panel->owner());
    AssetMgr::instance().UnLoadAsset("MAIN/UI_LoadPanel");
  }
  loadingPanelStatus = LoadingPanel_None;
}

void AssetsBehaviour::SetLoadPanelIsNormalLoader(bool isNormalLoader) {
  if (_loadPanel) _loadPanel->SetIsNormalLoader(isNormalLoader);
}

void AssetsBehaviour::SetLoadPanelUIEffectEnable(bool enable) {
  if (_loadPanel) _loadPanel->SetUIEffectEnable(enable);
}

}  // namespace kelt
