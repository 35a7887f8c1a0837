#pragma once

#include <vector>

#include "platform/world/component.h"

namespace kelt {

class Renderer;
class Widget;

/// Puts an effect's first materials above a widget once after each enabling, as soon as the widget has a draw call.
/// EffectUIDepthAnchor also follows later changes.
class EffectUIDepth final : public Component {
 public:
  int offset = 1;
  Ref<Widget> target;

 private:
  void OnEnable() override { needUpdate = true; }
  void Start() override;
  void Update() override;

  std::vector<Ref<Renderer>> m_renderers;
  bool needUpdate = false;
};

}  // namespace kelt
