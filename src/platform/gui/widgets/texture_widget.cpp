/*
 * Draws a part of a texture, taken from the widget itself, else from its material, else plain
 * white if it is solid or has a material.
 */
#include "platform/gui/widgets/texture_widget.h"

#include "platform/gfx/shading/material.h"
#include "platform/gfx/textures/texture_2d.h"

namespace kelt {

Ref<Texture> TextureWidget::mainTexture() const {
  if (texture_) return texture_;
  if (material() && material()->mainTexture()) return material()->mainTexture();
  return solid_ || material() ? Texture2D::White() : nullptr;
}

void TextureWidget::SetMainTexture(const Ref<Texture>& texture) { Change(texture_, texture); }

void TextureWidget::Fill(QuadList& quads) {
  const Ref<Texture> texture = mainTexture();
  if (!texture) return;
  const Vector2 whole = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  // The size is that of the shown part in pixels: half of a 256 pixel width gives 128.
  FillPicture(quads, uvRect_, Vector2::Scale(whole, uvRect_.size()), border_);
}

}  // namespace kelt
