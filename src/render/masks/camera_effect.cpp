/*
 * Hands the wave's fixed settings to the material on enabling, then moves the wave on with each
 * picture by the time since. A timer disables the component once the wave has run its course.
 */
#include "render/masks/camera_effect.h"

#include "platform/base/time.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/textures/render_texture.h"

namespace kelt {

const Ref<Material>& CameraEffect::material() {
  // A failure is not remembered, so a shader assigned later still works.
  if (!_material && shader && shader->isSupported()) _material = New<Material>(shader);
  return _material;
}

void CameraEffect::OnEnable() {
  if (!material()) return;
  _material->SetFloat("_distanceFactor", distanceFactor);
  _material->SetFloat("_timeFactor", timeFactor);
  _material->SetFloat("_totalFactor", totalFactor);
  _material->SetFloat("_waveWidth", waveWidth);
  waveStartTime = Time::time();
  // A timer left from an earlier enabling would cut the new wave short.
  CancelInvoke();
  // At a speed of 0.4 the wave lasts 2.5 seconds.
  Invoke("DisEnable", 1 / waveSpeed, [this] { DisEnable(); });
}

void CameraEffect::OnDestroy() { Destroy(_material); }

void CameraEffect::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  if (!material()) {
    Graphics::Blit(source, destination);
    return DisEnable();
  }
  _material->SetFloat("_curWaveDis", (Time::time() - waveStartTime) * waveSpeed);
  Graphics::Blit(source, destination, _material);
}

}  // namespace kelt
