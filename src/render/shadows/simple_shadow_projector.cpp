/*
 * Renders casters into a texture and hands it to the projector's material. OnCreate finds the
 * projector and prepares a camera, Start makes the texture and copies the lens, and Update moves
 * the object, then renders by hand. OnDestroy unhooks the texture from material and camera before
 * giving it back.
 */
#include "render/shadows/simple_shadow_projector.h"

#include <algorithm>

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/lighting/projector.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// Alpha 0 marks the texels that no caster covers.
constexpr Color _color = {1, 1, 1, 0};

}  // namespace

void SimpleShadowProjector::OnCreate() {
  _projector = GetComponent<Projector>();
  if (_projector) _pjMaterial = _projector->material;
  // A copy of a running projector brings its camera along.
  _pjCamera = owner().GetOrAddComponent<Camera>();
  // Stays disabled because Update calls Render itself; enabled, it would also draw on its own.
  _pjCamera->SetEnabled(false);
}

void SimpleShadowProjector::Start() {
  // A size of 0 or less becomes 1 pixel.
  _shadowRT = ScopedTarget(std::max(projectorWidth, 1), std::max(projectorHeight, 1), 0, RenderTextureFormat::ARGB32);
  _pjCamera->targetTexture = _shadowRT.get();
  _pjCamera->clearFlags = CameraClearFlags::SolidColor;
  _pjCamera->backgroundColor = _color;
  _pjCamera->depthTextureMode = DepthTextureMode::None;
  if (_projector) CopyLens();
  // The angle goes first, since UpdatePos moves along the axes it sets.
  UpdateAngle();
  UpdatePos();
}

void SimpleShadowProjector::CopyLens() {
  _pjCamera->farClipPlane = _projector->farClipPlane;
  _pjCamera->nearClipPlane = _projector->nearClipPlane;
  _pjCamera->orthographic = _projector->orthographic;
  _pjCamera->fieldOfView = _projector->fieldOfView;
  // Set explicitly so that the picture matches the projector's frustum, even when the texture has
  // other proportions.
  _pjCamera->SetAspect(_projector->aspectRatio);
  _pjCamera->orthographicSize = _projector->orthographicSize;
}

void SimpleShadowProjector::Update() {
  static const PropertyId kShadowTex = "_ShadowTex";
  UpdatePos();
  if (!_pjMaterial || !_pjCamera) return;
  _pjMaterial->SetTexture(kShadowTex, _shadowRT);
  _pjCamera->Render();
}

void SimpleShadowProjector::OnDestroy() {
  // The pool will lend the texture to others, whose pictures the projector would then show.
  if (_pjMaterial) _pjMaterial->SetTexture("_ShadowTex", nullptr);
  if (_pjCamera) _pjCamera->targetTexture = nullptr;
  _shadowRT = {};
}

void SimpleShadowProjector::SetCullingMask(int mask) { _pjCamera->cullingMask = mask; }

void SimpleShadowProjector::UpdateAngle() { transform().SetEulerAngles(projectorAngle); }

void SimpleShadowProjector::UpdatePos() {
  if (!trfTarget) return;
  // Starting again from the target keeps the offset from adding up over frames.
  transform().SetPosition(trfTarget->position());
  transform().Translate(offsetPos);
}

}  // namespace kelt
