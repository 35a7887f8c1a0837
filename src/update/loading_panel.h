#pragma once

#include <string>
#include <vector>

#include "platform/world/component.h"
#include "update/update_enums.h"

namespace kelt {

class Label;
class ProgressBar;
class Sprite;
class Texture;
class TextureWidget;

/// The screen shown during the update: state, progress, versions, changing backgrounds and hidden support taps. Its
/// template sets the widgets, and may leave any of them out.
class LoadingPanel final : public Component {
 public:
  /// A normal loader hides the versions and the state.
  bool isNormalLoader() const { return isNormalLoader_; }
  void SetIsNormalLoader(bool isNormalLoader);
  void SetLoading(const std::string& s);
  /// From 0 to 1.
  void SetSliderValue(float value);
  void SetVersion(const std::string& ver, const std::string& newVer);
  /// Follows the server's mode, whatever the state.
  void SetState(UpdateState state);
  void SetUIEffectEnable(bool enable);
  void StartChangeBg();
  void AddClickToCurrVersion();
  void AddClickToLastVersion();

  Ref<ProgressBar> _slider;
  Ref<Transform> _highLight;
  Ref<Sprite> _highSprite;
  Ref<Label> curVersionTip;
  Ref<Label> newVersionTip;
  Ref<Label> gameTip;
  Ref<Label> version;
  Ref<Label> timeVersion;
  Ref<Label> newVersion;
  Ref<Label> stateDes;
  Ref<Label> Certificate;
  /// Receives the changing backgrounds.
  Ref<TextureWidget> bg;
  /// Receives the edition's picture.
  Ref<TextureWidget> bgNew;
  std::vector<Ref<Transform>> uiEffectList;

  /// The number of backgrounds, the template's own included, and the seconds that each stays.
  int imgTotal = 5;
  double showTime = 5;
  int triggerNum = 3;
  bool isLog = false;
  bool isClear = false;

 private:
  void OnCreate() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowCaptions();
  void RequestCertificate();
  void ChangeBgNew();
  void OnBackgroundLoaded(const Ref<Texture>& texture);
  void StartChange();
  void OnClick_timeVersion();
  void OnClick_currVersionTip();
  void OnClick_lastVersionTip();

  /// Slot 0 stays empty: it stands for the template's own picture.
  std::vector<Ref<Texture>> launchTexture;
  int backgroundRequest_ = 0;
  size_t curImgIdx = 0;
  bool isNormalLoader_ = false;
  bool isStart = false;
  double timeSpan = 0;
  int guiLogCount = 0;
  int logCount = 0;
  int clearCount = 0;
};

}  // namespace kelt
