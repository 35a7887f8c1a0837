/*
 * Lends sprites to symbol labels from one shared queue. A returned sprite is used before a new one
 * is made, and waits below an inactive object in the meantime.
 */
#include "ui/widgets/symbol_info.h"

#include <deque>

#include "platform/gui/widgets/atlas.h"
#include "platform/gui/widgets/sprite.h"
#include "platform/gui/widgets/ui_root.h"
#include "ui/ui_util.h"

namespace kelt {

namespace {

std::deque<Ref<Sprite>> mTempUISprites;
// Inactive, which hides the free sprites below it.
Ref<SceneObject> symbolPool;

void InitPool() {
  if (symbolPool) return;
  symbolPool = SceneObject::Create("symbolPool");
  symbolPool->SetActive(false);
  if (const Ref<UiRoot> root = UIUtil::uiroot()) UIUtil::AddChild(root, symbolPool);
}

Ref<Sprite> TakeSprite() {
  // References that have become empty while queued are dropped here.
  while (!mTempUISprites.empty()) {
    const Ref<Sprite> sprite = mTempUISprites.front();
    mTempUISprites.pop_front();
    if (sprite) return sprite;
  }
  // The pool must exist before the sprite comes back, or Clear would destroy the sprite.
  InitPool();
  return SceneObject::Create()->AddComponent<Sprite>();
}

}  // namespace

void SymbolInfo::Init(const std::string& spriteName, const Ref<Transform>& parent, int symbolSize, int depth,
                      size_t index, const Ref<Atlas>& atlas) {
  this->index = index;
  sprite = TakeSprite();
  // Everything is set anew, because a reused sprite still has the values from its last label.
  sprite->SetAtlas(atlas);
  sprite->SetSpriteName(spriteName);
  sprite->SetName(spriteName);
  sprite->SetSize(symbolSize, symbolSize);
  sprite->SetDepth(depth);
  sprite->owner().SetLayer(parent->owner().layer());
  UIUtil::AddChild(parent, sprite);
}

void SymbolInfo::SetPos(float x, float y) const {
  if (sprite) sprite->transform().SetLocalPosition({x, y, 0});
}

void SymbolInfo::Clear() {
  // Emptying the member first makes a second Clear do nothing.
  const Ref<Sprite> free = std::exchange(sprite, nullptr);
  if (!free) return;
  // A sprite cannot wait below a pool that is gone or going, so it is destroyed.
  if (!symbolPool || symbolPool->dying()) return Destroy(&free->owner());
  free->transform().SetParent(&symbolPool->transform(), false);
  mTempUISprites.push_back(free);
}

}  // namespace kelt
