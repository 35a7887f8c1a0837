/*
 * Keeps the sprites in their given order, with an index from name to position for lookup.
 */
#include "platform/gui/widgets/atlas.h"

namespace kelt {

void Atlas::SetSprites(std::vector<AtlasSprite> sprites) {
  sprites_ = std::move(sprites);
  indexByName_.clear();
  // With duplicate names the first sprite is found, as emplace keeps the existing entry.
  for (size_t i = 0; i < sprites_.size(); ++i) indexByName_.emplace(sprites_[i].name, i);
}

const AtlasSprite* Atlas::Find(std::string_view name) const {
  const auto found = indexByName_.find(name);
  // The pointer goes into the sprite list, so SetSprites invalidates it.
  return found == indexByName_.end() ? nullptr : &sprites_[found->second];
}

std::vector<std::string> Atlas::GetSpriteNames() const {
  std::vector<std::string> names;
  for (const AtlasSprite& sprite : sprites_) names.push_back(sprite.name);
  return names;
}

}  // namespace kelt
