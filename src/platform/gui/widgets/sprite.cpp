/*
 * Finds a named picture in an atlas and converts its pixel rectangle to texture coordinates, which
 * FillPicture() turns into quads. The name is looked up anew at each use, and a missing sprite or
 * texture leaves the widget without quads.
 */
#include "platform/gui/widgets/sprite.h"

#include "platform/base/log.h"
#include "platform/gfx/textures/texture.h"

namespace kelt {

const AtlasSprite* Sprite::atlasSprite() const { return atlas_ ? atlas_->Find(spriteName_) : nullptr; }

Ref<Texture> Sprite::mainTexture() const { return atlas_ ? atlas_->texture() : nullptr; }

void Sprite::UseNativeSize() {
  if (const AtlasSprite* sprite = atlasSprite()) SetSize(sprite->width, sprite->height);
}

void Sprite::Fill(QuadList& quads) {
  const AtlasSprite* sprite = atlasSprite();
  const Ref<Texture> texture = mainTexture();
  if (!sprite) WarnOfAMissingSprite();
  if (!sprite || !texture) return;

  const Vector2 size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  // When it is enlarged, filtering at its very edge would reach its neighbours.
  const bool simple = drawMode() == DrawMode::Simple;
  const Vector2 inset = {simple && width() > sprite->width ? 0.5f : 0, simple && height() > sprite->height ? 0.5f : 0};
  const Vector2 whole = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  // Atlas rows count from the top and texture coordinates from the bottom. A 32 by 32 sprite at
  // (64, 0) of a 128 by 128 texture, without inset, gives x 0.5, y 0.75 and 0.25 for both sides.
  const Rect uv = {(static_cast<float>(sprite->x) + inset.x) / whole.x,
                   1 - (static_cast<float>(sprite->y) + size.y - inset.y) / whole.y, (size.x - 2 * inset.x) / whole.x,
                   (size.y - 2 * inset.y) / whole.y};
  FillPicture(quads, uv, size, sprite->border);
}

// Remembers just the last pair, so repeated fills do not log it again. Without an atlas or a name
// there is nothing to report.
void Sprite::WarnOfAMissingSprite() {
  if (!atlas_ || spriteName_.empty()) return;
  std::string pair = spriteName_ + '\n' + std::to_string(atlas_->GetInstanceID());
  if (pair == toldOf_) return;
  toldOf_ = std::move(pair);
  Log::Warning("{}: the atlas \"{}\" has no sprite \"{}\"", ToString(), atlas_->name(), spriteName_);
}

}  // namespace kelt
