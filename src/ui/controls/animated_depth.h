#pragma once

#include <vector>

#include "platform/world/component.h"

namespace kelt {

class Widget;

/// Shifts the depths of the widgets that were active in its tree when it was enabled.
class AnimatedDepth final : public Component {
 public:
  /// For scripts and animation clips to set.
  int depthOffset = 0;

 private:
  struct UIWidgetInfo {
    Ref<Widget> widget;
    int originDepth = 0;
  };

  void OnEnable() override;
  void Update() override;

  int _curOffset = 0;
  std::vector<UIWidgetInfo> _widgetList;
};

}  // namespace kelt
