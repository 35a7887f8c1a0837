/*
 * Registers the two components that order effects against UI widgets.
 */
#include "platform/gui/widgets/widget.h"
#include "platform/reflect/registry.h"
#include "render/ui/effect_ui_depth.h"
#include "render/ui/effect_ui_depth_anchor.h"

namespace kelt {

void DescribeEffectDepth(reflect::Registry& types) {
  using DepthAnchor = EffectUIDepthAnchor;
  // `targetPanel` is written through its setter, because a change must also leave the old panel
  // and join the new one. The other fields are plain, as they are read when needed.
  types.Class<DepthAnchor, RenderQueueFollower>("EffectUIDepthAnchor")
      .Stored("targetPanel", &DepthAnchor::targetPanel, &DepthAnchor::SetTargetPanel)
      .Stored("target", &DepthAnchor::target)
      .Stored("offset", &DepthAnchor::offset)
      .Method("AddAnchor", &DepthAnchor::AddAnchor);
  types.Class<EffectUIDepth, Component>("EffectUIDepth")
      .Stored("offset", &EffectUIDepth::offset)
      .Stored("target", &EffectUIDepth::target);
}

}  // namespace kelt
