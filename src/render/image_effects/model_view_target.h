#pragma once

#include "platform/gfx/textures/render_texture.h"

namespace kelt {

class Component;
class HeroAnimationCamera;

/// The kind of target that the bloom of a UI model view draws into.
struct ModelViewTarget {
  /// Takes the size of the hero camera beside `bloom`, or else the screen's, and asks the scripts for the antialiasing.
  void Measure(const Component& bloom);
  /// A half-float temporary.
  ScopedTarget Take() const;

  Ref<HeroAnimationCamera> _heroAnimationCamera;
  int _textureWidth = 512;
  int _textureHight = 512;
  int _depthBuffer = 24;
  int _antiAliasing = 1;
};

}  // namespace kelt
