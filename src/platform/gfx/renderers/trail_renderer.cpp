/*
 * Keeps timestamped positions with the oldest first, dropping the expired ones and adding at most
 * one each late update, and hands them to the ribbon newest first.
 */
#include "platform/gfx/renderers/trail_renderer.h"

#include "platform/base/time.h"
#include "platform/world/scene_object.h"

namespace kelt {

void TrailRenderer::Clear() {
  marks_.clear();
  InvalidateBounds();
}

void TrailRenderer::OnDisable() {
  RibbonRenderer::OnDisable();
  // A pooled effect must not streak from where it was last used.
  Clear();
}

void TrailRenderer::LateUpdate() {
  const float now = Time::time();
  if (std::erase_if(marks_, [&](const Mark& mark) { return now - mark.time > time; }) > 0) InvalidateBounds();
  const Vector3 position = transform().position();
  if (emitting && (marks_.empty() || Vector3::Distance(marks_.back().position, position) >= minVertexDistance)) {
    marks_.push_back({position, now});
    InvalidateBounds();
  }
}

void TrailRenderer::AppendPoints(std::vector<Vector3>& points) {
  // The object's present position leads, so that the band reaches it between marks too;
  // `positionCount()` leaves this point out.
  if (emitting) points.push_back(transform().position());
  for (auto mark = marks_.rbegin(); mark != marks_.rend(); ++mark) points.push_back(mark->position);
}

}  // namespace kelt
