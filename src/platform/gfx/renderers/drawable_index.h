#pragma once

#include <vector>

#include "platform/gfx/renderers/bounds_tree.h"

namespace kelt {

/// Knows where every shown Drawable is.
class DrawableIndex {
 public:
  static DrawableIndex& instance();

  void Show(Drawable& drawable);
  void Hide(Drawable& drawable);
  void Invalidate(Drawable& drawable);

  /// Replaces `found` by what a camera with these planes and this mask sees, in the order it was shown.
  void FindVisible(const FrustumPlanes& planes, int layerMask, std::vector<Drawable*>& found);
  /// The same question for one drawable.
  bool IsVisible(const Drawable& drawable, const FrustumPlanes& planes, int layerMask);

 private:
  static bool Reaches(const Drawable& drawable, const FrustumPlanes& planes, int layerMask);
  void Refresh();
  void Place(Drawable& drawable);
  void RemoveLeaf(Drawable& drawable);
  void RemoveFromStale(Drawable& drawable);

  BoundsTree tree_;
  std::vector<Drawable*> stale_;
  uint64_t showings_ = 0;
};

}  // namespace kelt
