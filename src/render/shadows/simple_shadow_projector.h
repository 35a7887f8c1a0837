#pragma once

#include "platform/base/math/vector.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/textures/render_texture.h"
#include "platform/world/component.h"

namespace kelt {

class Camera;
class Material;
class Projector;

/// Draws the casters as the projector beside it sees them, into the texture that this projector lays on the ground. The
/// ground needs no shader of its own. See docs/effects/shadows.md.
class SimpleShadowProjector final : public Component {
 public:
  /// The layers of the casters; at first all.
  void SetCullingMask(int mask);
  void UpdatePos();
  /// Only the first frame calls this by itself.
  void UpdateAngle();

  /// The texture's size, which is read in the first frame.
  int projectorWidth = Screen::width();
  int projectorHeight = Screen::height();
  Ref<Transform> trfTarget;
  Vector3 projectorAngle = {145, 45, 0};
  /// From the target, along the projector's own axes.
  Vector3 offsetPos = {0, 0, -10};

 private:
  void OnCreate() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void CopyLens();

  Ref<Camera> _pjCamera;
  ScopedTarget _shadowRT;
  Ref<Projector> _projector;
  Ref<Material> _pjMaterial;
};

}  // namespace kelt
