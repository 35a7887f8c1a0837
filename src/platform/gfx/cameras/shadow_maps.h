#pragma once

#include <array>

#include "platform/gfx/cameras/draw_list.h"
#include "platform/gfx/lighting/shadow_cascades.h"

namespace kelt {

/// The shadows of one camera's render: the strongest light that casts shadows has its cascades drawn into one depth
/// atlas, which is made once and kept, and lit shaders read them through the prelude while the render lasts. Renders
/// nest, and each puts back the values of the one around it.
class ShadowMaps {
 public:
  /// What the prelude's shadow uniforms hold.
  struct Values {
    std::array<Matrix4x4, ShadowCascades::kMax> worldToShadow;
    /// The view depth where each cascade ends, and the world size of its texels.
    std::array<float, ShadowCascades::kMax> splits{}, texels{};
    Vector4 params, atlas;
    /// The light whose shadows these are, so that objects that another light reaches take none.
    int lightId = 0;
  };

  /// The atlas's width and height in texels; each cascade takes a quarter of it, or all of it when there is one.
  static constexpr int kAtlasSize = 2048;

  ShadowMaps() = default;
  ShadowMaps(const ShadowMaps&) = delete;
  ShadowMaps& operator=(const ShadowMaps&) = delete;
  ~ShadowMaps();

  /// Draws the maps that the camera needs under the quality settings; nothing when no light casts shadows on what it
  /// sees. The active target is left as it was.
  void Draw(const Camera& camera);

  /// Those of the innermost render that has drawn shadows; null when none has.
  static const Values* current() { return current_; }
  /// What the caster shader reads while a map is drawn: how far casters move away from the light, in world units, and
  /// how much farther for each unit of their slope to it, up to the slope given last.
  static Vector4 casterBias() { return casterBias_; }
  /// The depth atlas, made at first use.
  static const Ref<RenderTexture>& atlas();

 private:
  void DrawCascade(const Camera& camera, const ShadowCascade& cascade, int index, int across, int casterMask);

  static inline const Values* current_ = nullptr;
  static inline Vector4 casterBias_;

  Values values_;
  const Values* outer_ = nullptr;
  bool drawn_ = false;
};

}  // namespace kelt
