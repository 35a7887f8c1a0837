#pragma once

#include "platform/gfx/post/effect_renderer.h"
#include "platform/gfx/textures/texture_2d.h"

namespace kelt {

/// Antialiasing mode 2, in three passes: finds the edges by their contrast in luma, follows each edge to its ends to
/// learn the shape it belongs to (a step, a corner or a ridge) and so the area of each pixel beside it that the true
/// outline covers, then blends each pixel with its neighbour by that area. The layer runs it last.
class SubpixelMorphologicalAntialiasing final : public PostProcessEffectRendererBase {
 public:
  enum class Quality { Low, Medium, High };

  SubpixelMorphologicalAntialiasing() = default;
  /// Copies the settings only: the lookup textures stay with the renderer that made them.
  SubpixelMorphologicalAntialiasing(const SubpixelMorphologicalAntialiasing& other) { *this = other; }
  SubpixelMorphologicalAntialiasing& operator=(const SubpixelMorphologicalAntialiasing& other) {
    quality = other.quality;
    return *this;
  }

  /// Low finds fewer edges and follows them a quarter as far as High does; Medium, half as far.
  Quality quality = Quality::High;

  void Render(PostProcessRenderContext& context) override;
  /// Gives back the two lookup textures, which the next frame that needs them makes again.
  void Release() override;

  /// The longest run of an edge, in pixels on either side of a pixel, whose shape the lookup tells apart.
  static constexpr int kLongestRun = 32;

 private:
  Ref<Shader> shader_;
  /// For each shape at the two ends of an edge and each distance to them: the areas that the outline covers.
  Ref<Texture2D> areaTexture_;
  /// From an edge fetched two pixels at a time: how many of the two the edge still runs through.
  Ref<Texture2D> searchTexture_;
};

}  // namespace kelt
