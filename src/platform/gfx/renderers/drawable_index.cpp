/*
 * Connects drawables to the bounds tree lazily. Showing or invalidating one only puts it on the
 * stale list; the next question about visibility runs Refresh, which asks for its bounds and layer
 * and replaces its leaf where needed. Each drawable stores its own leaf number and stale slot, so
 * hiding it takes no search.
 */
#include "platform/gfx/renderers/drawable_index.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/gfx/renderers/drawable.h"
#include "platform/world/layers.h"

namespace kelt {

void Drawable::SetShown(bool shown) {
  if (std::exchange(shown_, shown) == shown) return;
  if (shown) {
    DrawableIndex::instance().Show(*this);
  } else {
    DrawableIndex::instance().Hide(*this);
  }
}

void Drawable::InvalidateBounds() {
  if (shown_) DrawableIndex::instance().Invalidate(*this);
}

DrawableIndex& DrawableIndex::instance() {
  // Never destroyed: drawables may outlive every static.
  static auto& index = *new DrawableIndex();
  return index;
}

void DrawableIndex::Show(Drawable& drawable) {
  drawable.serial_ = ++showings_;
  Invalidate(drawable);
}

void DrawableIndex::Hide(Drawable& drawable) {
  RemoveFromStale(drawable);
  RemoveLeaf(drawable);
}

void DrawableIndex::Invalidate(Drawable& drawable) {
  if (drawable.staleSlot_ != Drawable::kNone) return;
  drawable.staleSlot_ = static_cast<int>(stale_.size());
  stale_.push_back(&drawable);
}

void DrawableIndex::RemoveFromStale(Drawable& drawable) {
  if (drawable.staleSlot_ == Drawable::kNone) return;
  // The last entry fills the gap, so nothing is shifted. When the drawable is itself the last,
  // this writes its own slot, which is why the slot is cleared only at the end.
  stale_.back()->staleSlot_ = drawable.staleSlot_;
  stale_[drawable.staleSlot_] = stale_.back();
  stale_.pop_back();
  drawable.staleSlot_ = Drawable::kNone;
}

void DrawableIndex::RemoveLeaf(Drawable& drawable) {
  if (drawable.leaf_ != Drawable::kNone) tree_.Remove(std::exchange(drawable.leaf_, Drawable::kNone));
}

void DrawableIndex::Refresh() {
  for (size_t i = 0; i < stale_.size();) {
    Drawable& drawable = *stale_[i];
    Guarded([&] { Place(drawable); });
    if (drawable.hasRestlessBounds()) {
      ++i;
    } else {
      // The index stays put, as another entry may now lie in this slot. Restless drawables stay
      // listed instead and are placed again at every refresh.
      RemoveFromStale(drawable);
    }
  }
}

void DrawableIndex::Place(Drawable& drawable) {
  const Bounds given = drawable.DrawBounds();
  // Turns negative sizes positive: -2 becomes 2.
  const Bounds bounds = {given.center, Vector3::Max(given.size, -given.size)};
  drawable.bounds_ = bounds;
  drawable.layer_ = drawable.drawLayer();
  // Something that is nowhere would spoil the boxes of everything else.
  const Vector3 sum = bounds.center + bounds.size;
  // One infinite or NaN component carries into the sum, and the drawable stays out of the tree
  // until a later placing finds finite bounds.
  if (!std::isfinite(sum.x + sum.y + sum.z)) return RemoveLeaf(drawable);

  const uint32_t layers = Layers::Bit(drawable.layer_);
  if (drawable.leaf_ != Drawable::kNone && tree_.Fits(drawable.leaf_, bounds, layers)) return;
  RemoveLeaf(drawable);
  drawable.leaf_ = tree_.Insert(&drawable, bounds, layers);
}

bool DrawableIndex::Reaches(const Drawable& drawable, const FrustumPlanes& planes, int layerMask) {
  return drawable.leaf_ != Drawable::kNone && (Layers::Bit(drawable.layer_) & layerMask) != 0 &&
         TestPlanesAABB(planes, drawable.bounds_);
}

void DrawableIndex::FindVisible(const FrustumPlanes& planes, int layerMask, std::vector<Drawable*>& found) {
  Refresh();
  found.clear();
  tree_.Query(planes, layerMask, found);
  // Leaf boxes have slack, so the query may return drawables just out of view; their own bounds
  // decide here.
  std::erase_if(found, [&](const Drawable* drawable) { return !Reaches(*drawable, planes, layerMask); });
  // The tree's order depends on its shape, while serials are unique and keep the order stable
  // between frames.
  std::ranges::sort(found, {}, &Drawable::serial_);
}

bool DrawableIndex::IsVisible(const Drawable& drawable, const FrustumPlanes& planes, int layerMask) {
  Refresh();
  return Reaches(drawable, planes, layerMask);
}

}  // namespace kelt
