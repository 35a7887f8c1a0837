#pragma once

#include <vector>

#include "platform/base/math/vector.h"
#include "platform/reflect/ref.h"

namespace kelt {

class Camera;
class EventCamera;
class Material;
class SceneObject;

/// Does the work of GuideMaskEffect. The focused objects are moved out of the UI camera's depth range and into that of
/// a second camera, which draws them after the mask and is the only one that takes input.
class GuideMaskEffectHelper {
 public:
  using Targets = std::vector<Ref<SceneObject>>;

  /// Makes the mask camera and takes the touch lock; `Disable` undoes it all.
  void Enable(const Ref<EventCamera>& mainUICamera);
  void Disable();

  /// Replaces the focused objects, and closes the window.
  void InitEffect(Targets targets, bool greyMask, float alpha);
  void SetDrawRectParam(float x, float y, float w, float h);
  void FollowUICamera();
  void DoPostRender();

 private:
  void CreateMaskCamera();
  void Focus();
  void Unfocus();
  void DrawMask() const;
  void DrawFocused() const;

  Ref<Camera> uiCamera;
  Ref<EventCamera> uiUICamera;
  Ref<Camera> maskCamera;
  Ref<EventCamera> maskUICamera;
  Ref<Material> maskMat;
  Targets guideTargetObjArr;
  bool useGreyMask = true;
  bool drawRect = false;
  Ref<SceneObject> effectRoot;
  float _alpha = 0.45f;
  /// The window, in fractions of the screen from its lower left.
  float height = 0.6f;
  float width = 0.1f;
  Vector2 drawPoint = {0.1f, 0.2f};
  bool holdsLock_ = false;
};

}  // namespace kelt
