/*
 * Adds up the scrolled distance frame by frame, with the subclass's step() as the time passed.
 */
#include "render/behaviours/uv_scroll.h"

#include "platform/base/time.h"
#include "platform/gfx/shading/material.h"

namespace kelt {

void UvScroll::Update() {
  offset_ += Vector2{xspeed, yspeed} * step();
  if (material()) material()->SetMainTextureOffset(offset_);
}

float UvRoll::step() const { return Time::deltaTime(); }

}  // namespace kelt
