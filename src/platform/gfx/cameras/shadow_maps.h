#pragma once

#include <array>

#include "platform/gfx/cameras/draw_list.h"
#include "platform/gfx/lighting/shadow_cascades.h"

namespace kelt {

class Light;

/// The shadows of one camera's render: the strongest light that casts shadows has its cascades drawn into one depth
/// atlas, which is made once and kept, and lit shaders read them through the prelude while the render lasts. Renders
/// nest, and each puts back the values of the one around it.
///
/// While a frame's cameras draw, the maps are drawn once, by the first render that sees something to take them, fitted
/// to the main camera's view when the main camera sees such a thing, and otherwise to that first camera's. A later
/// render samples them when they hold all that it shows shadows on; one whose view reaches beyond them, such as a
/// camera behind the main one or a portrait far away, gets maps fitted to its own view, which the renders after it
/// share in the same way. A render outside the frame's drawing, such as one that a script asks for in an update, draws
/// maps of its own, fitted to its own view.
class ShadowMaps {
 public:
  /// What the prelude's shadow uniforms hold.
  struct Values {
    std::array<Matrix4x4, ShadowCascades::kMax> worldToShadow;
    /// The view that the cascades were fitted to. Its depth, not the drawing camera's, chooses a point's cascade.
    Matrix4x4 fittedView;
    /// That view's near plane, where the first cascade starts.
    float fittedNear = 0;
    /// The view depth where each cascade ends, and the world size of its texels.
    std::array<float, ShadowCascades::kMax> splits{}, texels{};
    Vector4 params, atlas;
    /// How far casters' sides that face away from the light move, in texels of their cascade.
    float farSide = 0;
    /// The light whose shadows these are, so that objects that another light reaches take none.
    int lightId = 0;
    /// The depth texture that holds the cascades.
    Ref<RenderTexture> map;
  };

  /// Spans the drawing of one frame's cameras, during which they share one drawing of the maps.
  class Frame {
   public:
    Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame();
  };

  /// The atlas's width and height in texels; each cascade takes a quarter of it, or all of it when there is one.
  static constexpr int kAtlasSize = 2048;
  /// Views of a frame that get maps of their own, the main camera's among them; the renders of more views sample the
  /// first maps, and are lit where those do not reach. The maps beyond the first are temporaries for the frame, with
  /// texels for their views' pixels.
  static constexpr int kMaxFits = 4;

  ShadowMaps() = default;
  ShadowMaps(const ShadowMaps&) = delete;
  ShadowMaps& operator=(const ShadowMaps&) = delete;
  ~ShadowMaps();

  /// Gives the camera's render the maps under the quality settings, drawing them when the frame has none yet; nothing
  /// when no light casts shadows on what it sees. The active target is left as it was.
  void Draw(const Camera& camera);

  /// Those of the innermost render that has shadows; null when none has.
  static const Values* current() { return current_; }
  /// What the caster shader reads while a map is drawn: how far casters move away from the light, in world units, and
  /// how much farther for each unit of their slope to it, up to the slope given last.
  static Vector4 casterBias() { return casterBias_; }
  /// The depth atlas of the first maps of each frame, made at first use.
  static const Ref<RenderTexture>& atlas();

 private:
  /// Draws maps fitted to the camera's view for the renders of the frame after it.
  static bool AddFit(const Camera& camera, const Light& light);
  static bool DrawMaps(const Camera& camera, const Light& light, const Ref<RenderTexture>& map, Values& values);
  static void DrawCascade(const ShadowCascade& cascade, const Ref<RenderTexture>& map, int index, int across);
  void Use(const Values& values);

  static inline const Values* current_ = nullptr;
  static inline Vector4 casterBias_;

  Values values_;
  const Values* outer_ = nullptr;
  bool used_ = false;
};

}  // namespace kelt
