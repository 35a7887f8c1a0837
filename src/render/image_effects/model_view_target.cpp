/*
 * Works out the size and antialiasing of a model view's target, and takes such a target on
 * request. Take uses what Measure stored last, so measure again after a size change.
 */
#include "render/image_effects/model_view_target.h"

#include <algorithm>

#include "platform/gfx/screen.h"
#include "platform/world/scene_object.h"
#include "render/cameras/hero_animation_camera.h"

namespace kelt {

void ModelViewTarget::Measure(const Component& bloom) {
  _heroAnimationCamera = bloom.GetComponent<HeroAnimationCamera>();
  // The camera's own size wins over the screen's, and a size of 0 becomes 1.
  _textureWidth = std::max(_heroAnimationCamera ? _heroAnimationCamera->texture_width : Screen::width(), 1);
  _textureHight = std::max(_heroAnimationCamera ? _heroAnimationCamera->texture_height : Screen::height(), 1);
  _antiAliasing = model_view::AskAntiAliasing();
}

ScopedTarget ModelViewTarget::Take() const {
  return {_textureWidth, _textureHight, _depthBuffer, RenderTextureFormat::ARGBHalf, _antiAliasing};
}

}  // namespace kelt
