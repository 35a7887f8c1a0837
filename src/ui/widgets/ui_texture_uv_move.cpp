/*
 * Moves the texture rectangle of a widget by speed times frame time, keeping the width and height
 * that `Start` read.
 */
#include "ui/widgets/ui_texture_uv_move.h"

#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/gui/widgets/texture_widget.h"

namespace kelt {

void UITextureUVMove::Start() {
  if (!uiTexture) uiTexture = GetComponent<TextureWidget>();
  if (!uiTexture) return Log::Error("UITexture not exist!");
  uv_w = uiTexture->uvRect().width;
  uv_h = uiTexture->uvRect().height;
}

void UITextureUVMove::Update() {
  if (!uiTexture) return;
  // At a speed of 0.1, a frame of 0.02 seconds adds 0.002.
  offset_x += Time::deltaTime() * speedX;
  offset_y += Time::deltaTime() * speedY;
  uiTexture->SetUvRect({offset_x, offset_y, uv_w, uv_h});
}

}  // namespace kelt
