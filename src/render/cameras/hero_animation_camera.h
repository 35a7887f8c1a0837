#pragma once

#include <map>
#include <vector>

#include "platform/world/component.h"
#include "render/cameras/model_view.h"

namespace kelt {

class PostProcessLayer;

/// Shows what the first camera of its tree sees in its parent's texture widget. An orthographic camera is moved to a
/// slot of its own, far away, so that it sees no other view's model. See docs/effects/ui-models.md.
class HeroAnimationCamera final : public Component {
 public:
  /// The number of slots in use.
  static inline int index = 0;

  Ref<Camera> heroCamera();
  /// These two also switch the camera on and off. The first frame calls the first.
  void CreateCameraTexture();
  void ClearCameraTexture();
  /// The widget's authored width and height, and 0.
  Vector3 GetOriginImgSize() const { return {_originImgSize.x, _originImgSize.y, 0}; }

  /// The widget's size, from creation on.
  int texture_width = 512;
  int texture_height = 512;
  /// Scales the widget with the UI's height.
  bool needResize = false;
  /// Post-processing runs while this, the PostProcessingController's switch and the texture are all on.
  bool setUsePostProcess = true;
  // Kept for scripts.
  bool posAdjust = false;
  std::vector<Ref<SceneObject>> effectAjustObj;
  bool canCreateTexture = true;

 private:
  static constexpr int kNoSlot = -1;

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void Update() override { SetPostProcess(); }
  void OnDisable() override;
  void OnDestroy() override;

  void SetTexture();
  void SetPostProcess();
  void TakeLayer();
  /// Reads the three switches. False when they are as last time.
  bool ReadSwitches();
  void ApplySwitches();

  /// Whether each slot, from 1, is in use.
  static inline std::map<int, bool> state;

  Ref<Camera> _heroCamera;
  int idx = kNoSlot;
  bool isAdd = false;
  Vector2 _originImgSize;
  Ref<TextureWidget> targetTexture;
  ScopedTarget tempTex;
  int antiAliasing = 1;

  /// The texture is in use.
  bool _postProcessSwitch = false;
  // The three switches as last read.
  bool _usePostProcess = false;
  bool _currentPostProcessSwitch = false;
  bool _controllerSwitch = false;
  Ref<PostProcessingController> _controller;
  Ref<PostProcessLayer> _postProcessLayer;
  bool _isLoadingPost = false;
};

}  // namespace kelt
