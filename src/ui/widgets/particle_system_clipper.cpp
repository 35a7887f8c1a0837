/*
 * Computes the rectangle of the soft-clipping panels and writes it to the materials of the child
 * renderers. Enabling switches clipping off and forgets the last rectangle; checks, made each
 * frame or by a repeating call, switch it on again. They do nothing until Start has found the UI
 * root.
 */
#include "ui/widgets/particle_system_clipper.h"

#include <algorithm>

#include "platform/gfx/renderers/renderer.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/ui_root.h"

namespace kelt {
namespace {

constexpr const char* methodName = "SetParticleClip";
constexpr float delayTime = 0;
constexpr float repeatingTime = 0.5f;
constexpr std::string_view kClipKeyword = "_UIClipOn";

bool ClipsSoftly(const Ref<Panel>& panel) { return panel && panel->clipping == Panel::Clipping::Soft; }

// The overlap of two rectangles: (0, 0, 4, 4) and (2, 1, 6, 3) give (2, 1, 4, 3).
Vector4 Intersection(Vector4 a, Vector4 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

void SetClip(Material& material, std::optional<Vector4> range) {
  const Vector4 r = range.value_or(Vector4());
  material.SetVector("_WorldPanelRange", r);
  // The same edges in another order: left, top, right, bottom.
  material.SetVector("_ClipRange", {r.x, r.w, r.z, r.y});
  material.SetFloat("_Clip", range ? 1 : 0);
  range ? material.EnableKeyword(kClipKeyword) : material.DisableKeyword(kClipKeyword);
}

}  // namespace

void ParticleSystemClipper::SetNeedUpdate(bool needUpdate) {
  // While disabled only the flag changes, since OnEnable schedules the checks anyway.
  if (std::exchange(needUpdate_, needUpdate) != needUpdate && isActiveAndEnabled()) ScheduleChecks();
}

void ParticleSystemClipper::SetParticleClip() {
  if (!ClipsSoftly(panel) || !_uiRoot) return;
  Vector4 range = CalcClipArea(*panel);
  if (ClipsSoftly(otherPanel)) range = Intersection(range, CalcClipArea(*otherPanel));
  // After OnEnable _preRange is empty, which differs from every rectangle, so the first check
  // writes.
  if (range != _preRange) SetMaterials(range);
}

void ParticleSystemClipper::OnEnable() {
  SetMaterials(std::nullopt);
  FindPanel();
}

void ParticleSystemClipper::Start() {
  allRender = GetComponentsInChildren<Renderer>();
  _uiRoot = FindObjectOfType<UiRoot>();
  FindPanel();
}

void ParticleSystemClipper::Update() {
  if (needUpdate_) SetParticleClip();
}

void ParticleSystemClipper::OnDisable() {
  panel = nullptr;
  CancelInvoke(methodName);
}

void ParticleSystemClipper::FindPanel() {
  panel = Panel::Find(transform());
  ScheduleChecks();
}

void ParticleSystemClipper::ScheduleChecks() {
  // Cancelling first keeps two repeating calls from running side by side. With needUpdate_ set,
  // Update does the checks instead.
  CancelInvoke(methodName);
  if (needUpdate_ || !ClipsSoftly(panel)) return;
  InvokeRepeating(methodName, delayTime, repeatingTime, [this] { SetParticleClip(); });
}

Vector4 ParticleSystemClipper::CalcClipArea(const Panel& clipping) const {
  const Vector2 screen = UiRoot::screenSize();
  // World units per panel unit, the smaller of the fits by width and by height. For a 1920 by 1080
  // design, a 1440 by 1080 screen gives 0.00139 by width and 0.00185 by height, so the width
  // decides.
  const float unit = std::min(screen.x / screen.y * 2 / static_cast<float>(_uiRoot->designWidth),
                              2 / static_cast<float>(_uiRoot->designHeight));
  const Vector3 origin = clipping.transform().position() - _uiRoot->transform().position();
  const Rect area = clipping.localRect();
  return Vector4{origin.x, origin.y, origin.x, origin.y} + Vector4{area.x, area.y, area.xMax(), area.yMax()} * unit;
}

void ParticleSystemClipper::SetMaterials(std::optional<Vector4> range) {
  _preRange = range;
  for (const Ref<Renderer>& renderer : allRender) {
    if (!renderer) continue;
    for (const Ref<Material>& material : renderer->materials()) {
      if (material) SetClip(*material, range);
    }
  }
}

}  // namespace kelt
