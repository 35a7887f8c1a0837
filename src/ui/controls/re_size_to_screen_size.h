#pragma once

#include "platform/world/component.h"

namespace kelt {

class Widget;

/// Gives the widget of its object the size of the safe area: once on a phone, and in every frame on a PC.
class ReSizeToScreenSize final : public Component {
 public:
  bool resizeWidth = true;
  bool resizeHeight = true;

 private:
  void OnCreate() override;
  void Update() override;

  void Resize();

  Ref<Widget> widget;
};

}  // namespace kelt
