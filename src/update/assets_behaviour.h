#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/reflect/fwd.h"
#include "platform/reflect/ref.h"
#include "update/update_enums.h"

namespace kelt {

class AssetMgr;
class LoadingPanel;
class SceneObject;
class Texture;
class VersionMgr;

/// The launcher: runs the start-up update on screen, and hands over to the engine when it is through. For the rest of
/// the run its `Step` drives the update and the asset pipeline, and scripts use its dialogs and its loading panel.
class AssetsBehaviour {
 public:
  using Action = std::function<void()>;

  static AssetsBehaviour& instance();

  void Init(bool useUpdate);
  void Step();
  void Quit();
  /// Runs the update from its beginning.
  void vmStartUpdate();
  /// Runs it again behind a fresh loading panel, and not at all while one is shown. `cb` is called only when the
  /// update is switched off.
  void RecheckUpdate(Action cb = {});
  std::string GetVersion() const;

  /// Loads the fonts, and after them what `StartShowLoad` does.
  void OnDecodeFont();
  /// Loads the shaders, and after them the loading panel.
  void StartShowLoad();

  /// While the panel is shown or on its way, these do nothing and never call back. A panel that cannot be loaded is
  /// reported as empty.
  void CreateLoadPanel(std::function<void(Ref<LoadingPanel>)> callback = {});
  void CreateBgPanel(std::function<void(Ref<SceneObject>)> callback = {});
  void DestroyLoadPanel();
  void ClearBgPanel();
  void SetLoadPanelIsNormalLoader(bool isNormalLoader);
  void SetLoadPanelUIEffectEnable(bool enable);
  /// Shown with the next report of the update.
  void SetLoadPanelText(std::string _state) { state = std::move(_state); }

  /// A dialog replaces the open one of its kind, and is dropped while another of its kind is loading.
  static void Alert(const std::string& title, const std::string& msg, Action onOk = {}, bool isupdate = false,
                    const std::string& txtOk = {});
  static void Confirm(const std::string& title, const std::string& msg, const std::string& msg2 = {}, Action onOk = {},
                      Action onCancel = {}, bool isupdate = false, std::optional<std::string> okTxt = {},
                      std::optional<std::string> cannelTxt = {});
  static void ClearWindow();
  /// Tells the player that files cannot be saved on this device, as the update does, with retry and quit, and shows
  /// the versions on the loading panel. `retry` comes when the player chooses it. Where another two-button dialog takes
  /// this one's place, or this one is dropped for one on its way, `retry` comes once that one has been answered; where
  /// no dialog could be shown at all, `giveUp` comes instead. So a caller that waits on the answer always hears it.
  static void ShowCannotStore(Action retry, Action giveUp);
  /// Deletes the cached address overrides, and says so on screen.
  static void DeleteUrlFile();

  /// The panel depth of the update's dialogs, and of the others.
  static inline int alertDepth = 160;
  static inline int alertDepth2 = 51;
  static inline Ref<LoadingPanel> _loadPanel;
  static inline Ref<SceneObject> _bgPanel;
  static inline Ref<SceneObject> alertGo;
  static inline Ref<SceneObject> confirmGo;
  /// The requests of what is loading; -1 for none.
  static inline int _bgPanelAid = -1;
  static inline int loadAlertAid = -1;
  static inline int loadConfirmAid = -1;
  /// Taps on the hidden support buttons.
  static inline int changeUrlFlag = 0;
  static inline int changeLogFlag = 0;

  /// The configured background picture, which the two panels share.
  Ref<Texture> loadBgTexture;
  LoadShaderStatus loadShaderStatus = LoadShaderStatus::loadShader_None;
  LoadingPanelStatus loadingPanelStatus = LoadingPanelStatus::LoadingPanel_None;
  LoadingPanelStatus bgPanelStatus = LoadingPanelStatus::LoadingPanel_None;
  UpdateState currentState = UpdateState::none;
  bool useUpdate = false;
  /// The text of the current state.
  std::string state;
  bool initFont = false;
  bool isCompleteDecodeFont = false;
  /// Left by a renewed check, for scripts.
  bool reUpdate = false;
  Action reCheckCB;

 private:
  friend void DescribeLauncher(reflect::Registry& types);

  AssetsBehaviour() = default;

  void State(UpdateState s);
  void Progerss(int64_t cur, int64_t total);
  std::string ProgressText(int64_t cur, int64_t total) const;
  void Error(ErrorType type, const std::string& error);
  void ShowError(ErrorType type, const std::string& error);
  static void ShowRetryOrQuit(const std::string& message, Action retry);
  /// Answers the questions of `ShowCannotStore` whose dialog has gone without the player's answer.
  static void FollowCannotStore();
  void AppUpdate(bool force);
  void _AppUpdate();
  void Complete();
  void RequestFonts();
  void OnFontLoaded(const std::string& path);
  void ShowLoadAfterFonts();
  void ChangeBgNew();
  void ClearGame();
  void ReStartGame();
  void Clear();

  VersionMgr* vm = nullptr;
  AssetMgr* am = nullptr;
  size_t decodeFontNum = 0;
  int loadPanelAid_ = -1;
};

}  // namespace kelt
