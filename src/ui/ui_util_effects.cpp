/*
 * Fades, tints and orders the renderers of an object tree, and loads effects that have to sit
 * among UI widgets. Alpha and float values go into a renderer's property block, while tint and
 * render queue are written to its material. Depth can be set in two ways: as a queue number
 * written once to the materials, or through an anchor that ties the effect to a widget. A blocking
 * load hands back an anchored effect, and the asynchronous one anchors it before the caller's
 * callback runs.
 */
#include "assets/resourcer.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/gui/widgets/texture_widget.h"
#include "render/ui/effect_ui_depth_anchor.h"
#include "ui/ui_util.h"

namespace kelt {
namespace {

constexpr int kDefaultEffectQueue = 4001;
constexpr const char* kUIEffectFolder = "Effect/UIEffect";

// The search also returns renderers on the root itself, so they are taken out by comparing owners.
std::vector<Ref<Renderer>> RenderersBelow(const SceneObject& root) {
  std::vector<Ref<Renderer>> renderers = root.GetComponentsInChildren<Renderer>(true);
  std::erase_if(renderers, [&](const Ref<Renderer>& renderer) { return &renderer->owner() == &root; });
  return renderers;
}

// The widget's own draw call is the best source. Without one, the panel's starting queue is used,
// and if the widget knows no panel, the first panel among its parents. With none of these the base
// is 0.
int BaseQueueOf(const Widget& widget) {
  if (widget.drawCall()) return widget.drawCall()->renderQueue();
  Ref<Panel> panel = widget.panel();
  for (Ref<UiRect> rect = widget.parentRect(); rect && !panel; rect = rect->parentRect()) panel = rect.As<Panel>();
  return panel ? panel->startingRenderQueue : 0;
}

}  // namespace

void UIUtil::SetRoleAlpha(const Transform& transform, float value) {
  for (const Ref<Renderer>& renderer : RenderersBelow(transform.owner())) {
    renderer->propertyBlock().SetColor("_Color", {1, 1, 1, value});
  }
}

void UIUtil::SetShaderFloat(const Ref<SceneObject>& go, float value) {
  if (go) SetShaderFloat(*go, "_Alpha", value);
}

void UIUtil::SetShaderFloat(const SceneObject& go, std::string_view key, float value) {
  const std::vector<Ref<SkinnedMeshRenderer>> skins = go.GetComponentsInChildren<SkinnedMeshRenderer>();
  for (const Ref<SkinnedMeshRenderer>& skin : skins) SetShaderFloat(skin, key, value);
  // The object's own renderer is a fallback, used only when no skinned mesh was found and it has a
  // material.
  const Ref<Renderer> own = go.GetComponent<Renderer>();
  if (skins.empty() && own && own->sharedMaterial()) SetShaderFloat(own, key, value);
}

void UIUtil::SetShaderFloat(const Ref<Renderer>& renderer, std::string_view key, float value) {
  if (renderer) renderer->propertyBlock().SetFloat(key, value);
}

void UIUtil::SetMaterialUV(const Ref<TextureWidget>& texture, float x, float y) {
  // Only the corner moves; the width and height of the UV rectangle stay as they were.
  if (texture) texture->SetUvRect({x, y, texture->uvRect().width, texture->uvRect().height});
}

void UIUtil::SetQuorlTintColor(const Ref<SceneObject>& go, float r, float g, float b, float) {
  if (!go) return;
  const PropertyId tint = "_TintColor";
  for (const Ref<Renderer>& renderer : RenderersBelow(*go)) {
    const Ref<Material> shared = renderer->sharedMaterial();
    // The fourth argument is ignored and the alpha comes from the shared material: a tint with
    // alpha 0.5 set to (1, 0, 0, 1) becomes (1, 0, 0, 0.5).
    if (shared && shared->HasProperty(tint)) renderer->material()->SetColor(tint, {r, g, b, shared->GetColor(tint).a});
  }
}

// Here the offset is the queue itself, not an addition to an earlier one.
void UIUtil::SetEffectOrder(const Ref<SceneObject>& go, int offset) {
  if (!go) return;
  for (const Ref<Renderer>& renderer : go->GetComponentsInChildren<Renderer>(true)) {
    if (const Ref<Material> material = renderer->material()) material->SetRenderQueue(offset);
  }
}

void UIUtil::SetEffectOrder(const Ref<SceneObject>& go, const Ref<Widget>& widget, int offset) {
  // A widget drawn at queue 3005 with offset 2 gives 3007; a null widget leaves just the offset.
  SetEffectOrder(go, offset + (widget ? BaseQueueOf(*widget) : 0));
}

void UIUtil::SetEffectByGo(const Ref<SceneObject>& go) { SetEffectOrder(go, kDefaultEffectQueue); }

void UIUtil::AddEffectAnchor(const Ref<SceneObject>& go, const Ref<Widget>& target, int offset,
                             const Ref<Panel>& targetPanel) {
  EffectUIDepthAnchor::AddAnchor(go, target, offset, targetPanel);
}

void UIUtil::AddEffectAnchor(const Ref<SceneObject>& go, int offset) { AddEffectAnchor(go, nullptr, offset, nullptr); }

Ref<SceneObject> UIUtil::GetUIEffect(const std::string& path, const Ref<Transform>& parent, const Ref<Widget>& widget,
                                     int offset, EffectCallback onComplete) {
  if (onComplete) {
    Resourcer::GetAsync(kUIEffectFolder, path, parent, std::move(onComplete));
    // The effect reaches the caller through the callback alone, so null here does not mean
    // failure.
    return nullptr;
  }
  const Ref<SceneObject> effect = Resourcer::Get(kUIEffectFolder, path, parent);
  AddEffectAnchor(effect, widget, offset, nullptr);
  return effect;
}

Ref<SceneObject> UIUtil::GetUIEffect(const std::string& path, const Ref<Transform>& parent, const Ref<Widget>& widget,
                                     EffectCallback onComplete) {
  return GetUIEffect(path, parent, widget, kDefaultWidgetOffset, std::move(onComplete));
}

int UIUtil::GetUIEffectAsync(const std::string& path, const Ref<Transform>& parent, const Ref<Widget>& widget,
                             int offset, EffectCallback onComp, float x, float y, int scale) {
  // Captured by value, because the load can finish after this method's arguments are gone.
  const auto anchor = [widget, offset, onComp = std::move(onComp)](const Ref<SceneObject>& effect) {
    AddEffectAnchor(effect, widget, offset, nullptr);
    if (onComp) onComp(effect);
  };
  return Resourcer::GetAsync(kUIEffectFolder, path, parent, {x, y, 0}, Quaternion(),
                             Vector3::One() * static_cast<float>(scale), anchor);
}

}  // namespace kelt
