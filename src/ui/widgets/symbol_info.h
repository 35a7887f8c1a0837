#pragma once

#include <string>

#include "platform/reflect/ref.h"

namespace kelt {

class Atlas;
class Sprite;
class Transform;

/// One sprite of a symbol label, on loan from the pool that all of them share.
struct SymbolInfo {
  void Init(const std::string& spriteName, const Ref<Transform>& parent, int symbolSize, int depth, size_t index,
            const Ref<Atlas>& atlas);
  void SetPos(float x, float y) const;
  /// Gives the sprite back.
  void Clear();

  Ref<Sprite> sprite;
  /// The byte of the label's text at which its placeholder starts.
  size_t index = 0;
};

}  // namespace kelt
