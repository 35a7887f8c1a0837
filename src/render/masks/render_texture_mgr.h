#pragma once

#include "platform/world/component.h"

namespace kelt {

class RenderTexture;

/// Owns the render textures that screen effects share.
class RenderTextureMgr final : public Component {
 public:
  /// The one created last; made on first use when no scene has one.
  static const Ref<RenderTextureMgr>& instance();

  /// Half and two thirds as wide and high as the screen. Each is made on request, and again when that has changed.
  const Ref<RenderTexture>& CreateScreenBlurRT();
  const Ref<RenderTexture>& CreateScreenRT();
  /// Destroys both.
  void Clear();

 private:
  void OnCreate() override;
  void OnDestroy() override { Clear(); }

  Ref<RenderTexture> screenBlurRT;
  Ref<RenderTexture> screenRT;
};

}  // namespace kelt
