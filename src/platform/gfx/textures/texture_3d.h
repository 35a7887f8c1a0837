#pragma once

#include <span>
#include <vector>

#include "platform/gfx/textures/image.h"
#include "platform/gfx/textures/texture.h"

namespace kelt {

/// A block of colours that a shader samples with three coordinates, filtered between its texels in all three by the
/// device: `New<Texture3D>(32, 32, 32)`, for a colour lookup table. Writes reach the shaders with `Apply`.
class Texture3D final : public Texture {
 public:
  /// Starts transparent black. Throws for an impossible size.
  Texture3D(int width, int height, int depth);

  int depth() const { return depth_; }

  /// All the texels, row by row from the bottom of each slice, and slice by slice from the front. Throws unless the
  /// count fits.
  void SetPixels(std::span<const Color32> pixels);
  void Apply() { stale_ |= std::exchange(written_, false); }

  uint32_t Prepare() override;

 private:
  void Dispose() override;

  int depth_;
  std::vector<Color32> texels_;
  bool written_ = false;
  bool stale_ = true;
};

}  // namespace kelt
