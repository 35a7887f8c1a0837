#pragma once

#include <string>

#include "platform/gui/controls/control.h"
#include "ui/sound_manager.h"

namespace kelt {

/// Plays a UI sound when its object is clicked.
class UIOnclickSound final : public Control {
 public:
  /// Below "Sound/UISound/".
  std::string soundName;

  void OnClick() override { SoundManager::instance().PlayAudio(soundName); }
};

}  // namespace kelt
