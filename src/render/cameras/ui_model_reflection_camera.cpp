/*
 * Passes the reflection's settings to the material before each picture and then leaves the drawing
 * to the base class.
 */
#include "render/cameras/ui_model_reflection_camera.h"

#include "platform/gfx/shading/material.h"
#include "ui/ui_util.h"

namespace kelt {

void UIModelReflectionCamera::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  if (material) {
    const float scale = DefaultSize.y / UIUtil::QelmSize().y;
    // Scales the distance from the middle: in a UI 1500 high the scale is 0.5, so 0.2 becomes
    // 0.35.
    const auto onScreen = [&](float fraction) { return 0.5f + (fraction - 0.5f) * scale; };
    // 0 means no clipping and must stay 0, which the conversion would change.
    material->SetFloat("_ClipY", clipY == 0 ? 0 : onScreen(clipY));
    material->SetFloat("_StartY", onScreen(yStart));
    material->SetFloat("_EndY", onScreen(yEnd));
    material->SetFloat("_SpeedX", xSpeed);
    material->SetFloat("_SpeedY", ySpeed);
    material->SetMainColor(color);
  }
  UITextureCamera::RenderImage(source, destination);
}

}  // namespace kelt
