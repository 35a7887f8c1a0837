/*
 * Raises the render queue of an effect's materials above that of a widget.
 */
#include "render/ui/effect_ui_depth.h"

#include "platform/gfx/renderers/renderer.h"
#include "platform/gui/widgets/draw_call.h"
#include "platform/gui/widgets/widget.h"

namespace kelt {

void EffectUIDepth::Start() { m_renderers = GetComponentsInChildren<Renderer>(true); }

void EffectUIDepth::Update() {
  // The flag stays set until the draw call exists, so the attempt repeats each frame.
  if (!needUpdate || !target || !target->drawCall()) return;
  needUpdate = false;
  for (const Ref<Renderer>& renderer : m_renderers) {
    if (renderer && renderer->sharedMaterial()) {
      renderer->material()->SetRenderQueue(target->drawCall()->renderQueue() + offset);
    }
  }
}

}  // namespace kelt
