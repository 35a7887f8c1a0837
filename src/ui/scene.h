#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/world/component.h"

namespace kelt {

class Camera;
class SkyBox;

/// The root of the running client: its cameras, the UI layers under them and the lock on UI input. A later one
/// replaces an earlier one. The cameras and layers are found when it starts.
class Scene final : public Component {
 public:
  struct Tags {
    static constexpr std::string_view Map = "Map";
    static constexpr std::string_view Layer = "Layer";
    static constexpr std::string_view Tile = "Tile";
    static constexpr std::string_view Overlay = "Overlay";
    static constexpr std::string_view UICamera2D = "UICamera2D";
  };

  static const Ref<Scene>& instance();

  const Ref<Camera>& mainCamera() const { return _mainCamera; }
  const Ref<Camera>& uiCamera2D() const { return _uiCamera2D; }
  const Ref<Camera>& uiCameraFx() const { return _uiCameraFx; }
  /// The UI camera's parent, under which UI objects are made.
  const Ref<Transform>& uiLayer2D() const { return _uiLayer2D; }
  const Ref<Transform>& uiLayer2DTop() const { return _uiLayer2DTop; }
  const Ref<Transform>& uiLayerFx() const { return _uiLayerFx; }
  /// The parents of name plates, item-drop marks and damage numbers.
  const Ref<Transform>& uiNameParent() const { return _uiNameParent; }
  const Ref<Transform>& uiDropParent() const { return _uiDropParent; }
  const Ref<Transform>& uiHurtNumParent() const { return _uiHurtNumParent; }
  Ref<SkyBox> skybox();

  /// The layer masks that UI input reaches with and without a lock.
  int notLayer() const { return _notLayer; }
  int defaltLayer() const { return _defaltLayer; }

  /// Has both cameras draw nothing until `RevertCamera`.
  void ClearCamera();
  void RevertCamera();

  /// True adds a lock and false takes one away. The count outlives the scene root.
  static void SetDisableTouch(bool lock);
  static bool disableTouch();
  /// Forgets the locks. Input follows only at the next `SetDisableTouch`.
  static void ResetDisableTouch();

  /// Both switch the camera's touch gestures.
  static void EnableCameraOpreate(bool enable);
  void SetJesture(bool enable) { EnableCameraOpreate(enable); }
  void CameraResetDefault();

  /// Loads the material at an asset path; the empty path leaves none.
  void SetSkyBox(const std::string& skyBoxPath);
  void SetSkyBoxEnable(bool enable);

 private:
  friend void DescribeSceneRoot(reflect::Registry& types);

  void OnCreate() override;
  void Start() override;

  void FindUICamera();
  Task KeepUIRoot();
  void ReleaseSkyBox();
  void OnSkyBoxLoaded(const std::string& path, const Ref<Object>& asset, bool success);

  Ref<Camera> _mainCamera;
  Ref<Camera> _uiCamera2D;
  Ref<Camera> _uiCameraFx;
  Ref<Transform> _uiLayer2D;
  Ref<Transform> _uiLayer2DTop;
  Ref<Transform> _uiNameParent;
  Ref<Transform> _uiDropParent;
  Ref<Transform> _uiHurtNumParent;
  Ref<Transform> _uiLayerFx;
  Ref<SkyBox> _skybox;
  std::optional<int> uiCameraMask;
  std::optional<int> mainMask;
  int _notLayer = 0;
  int _defaltLayer = 0;
  /// The asset whose reference we hold; a load on its way holds its own.
  std::string _skyBoxPath;
  int skyBoxRequest_ = 0;
};

}  // namespace kelt
