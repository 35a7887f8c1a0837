#include "platform/gui/controls/sprite_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/base/time.h"
#include "platform/gui/widgets/sprite.h"

namespace kelt {
namespace {

std::vector<std::string> FrameNames(const Atlas& atlas, const std::string& prefix) {
  std::vector<std::string> names = atlas.GetSpriteNames();
  std::erase_if(names, [&](const std::string& name) { return !name.starts_with(prefix); });
  std::ranges::sort(names, {}, [](const std::string& name) { return std::pair(name.size(), std::string_view(name)); });
  return names;
}

}  // namespace

void SpriteAnimation::SetNamePrefix(const std::string& prefix) {
  namePrefix_ = prefix;
  position_ = 0;
  framesOf_ = nullptr;
}

void SpriteAnimation::Restart() {
  position_ = 0;
  playing_ = true;
}

void SpriteAnimation::Update() {
  const Ref<Sprite> sprite = playing_ ? GetComponent<Sprite>() : nullptr;
  if (!sprite || !sprite->atlas()) return;
  if (framesOf_ != sprite->atlas()) {
    framesOf_ = sprite->atlas();
    frames_ = FrameNames(*framesOf_, namePrefix_);
  }
  if (frames_.empty()) return;

  const float count = static_cast<float>(frames_.size());
  if (position_ >= count) {
    playing_ = loop;
    position_ = loop ? std::fmod(position_, count) : count - 1;
  }
  sprite->SetSpriteName(frames_[static_cast<size_t>(position_)]);
  position_ += Time::unscaledDeltaTime() * static_cast<float>(std::max(framesPerSecond, 0));
}

}  // namespace kelt
