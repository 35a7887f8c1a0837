#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math/vector.h"
#include "platform/world/content/asset.h"

namespace kelt {

class Texture;

/// A named part of an atlas, in pixels from the texture's upper left corner.
struct AtlasSprite {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  /// What slicing does not stretch: left, bottom, right and top.
  Vector4 border = {};
};

/// Many pictures in one texture, so that they can be drawn together.
class Atlas : public Asset {
 public:
  const Ref<Texture>& texture() const { return texture_; }
  void SetTexture(const Ref<Texture>& texture) { texture_ = texture; }
  const std::vector<AtlasSprite>& sprites() const { return sprites_; }
  void SetSprites(std::vector<AtlasSprite> sprites);

  /// Null when there is none.
  const AtlasSprite* Find(std::string_view name) const;
  std::vector<std::string> GetSpriteNames() const;

 private:
  Ref<Texture> texture_;
  std::vector<AtlasSprite> sprites_;
  std::map<std::string, size_t, std::less<>> indexByName_;
};

}  // namespace kelt
