/*
 * Turns a list of world-space points into a band of triangles that faces the camera. Subclasses
 * supply the points through `AppendPoints`; both the bounds and the mesh start from the same
 * filtered list. The mesh is rebuilt for each camera that collects draws, since its shape depends
 * on where the eye is.
 */
#include "platform/gfx/renderers/ribbon_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/world/scene_object.h"

namespace kelt {

void RibbonRenderer::SetStartWidth(float width) {
  startWidth_ = width;
  InvalidateBounds();
}

void RibbonRenderer::SetEndWidth(float width) {
  endWidth_ = width;
  InvalidateBounds();
}

void RibbonRenderer::SetWidthMultiplier(float multiplier) {
  widthMultiplier_ = multiplier;
  InvalidateBounds();
}

void RibbonRenderer::OnDestroy() { DestroyImmediate(mesh_); }

// Drops neighbours that are equal, as they would give a segment no direction. The span views
// `points_`, so it holds only until the next call.
std::span<const Vector3> RibbonRenderer::Points() {
  points_.clear();
  AppendPoints(points_);
  points_.erase(std::unique(points_.begin(), points_.end()), points_.end());
  return points_;
}

Bounds RibbonRenderer::DrawBounds() {
  const Vector3 position = transform().localToWorldMatrix().GetColumn(3).xyz();
  const std::span<const Vector3> points = Points();
  Bounds bounds = {points.empty() ? position : points.front(), {}};
  for (const Vector3 point : points) bounds.Encapsulate(point);
  // The size grows by the full width, half on either side. Widths 1 and 3 with multiplier 2 add 6,
  // which covers the 3 that the band reaches from its line.
  bounds.size += Vector3::One() * std::abs(std::max(startWidth_, endWidth_) * widthMultiplier_);
  return bounds;
}

void RibbonRenderer::CollectDraws(const Camera& camera, std::vector<DrawItem>& items) {
  const std::span<const Vector3> points = Points();
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
  // Also stops for no points or a single one, and for a length that is not a number; `length` is a
  // divisor below.
  if (!(length > 0)) return;

  if (!mesh_) mesh_ = New<Mesh>(MeshData{.subMeshes = {{}}});
  MeshData& data = mesh_->Edit();
  data.Clear();
  const Matrix4x4 eye = camera.cameraToWorldMatrix();
  float covered = 0;
  for (uint32_t i = 0; i < points.size(); ++i) {
    // The inner points take their direction from both neighbours, the end points from their only
    // one.
    const Vector3 before = points[i > 0 ? i - 1 : i], after = points[i + 1 < points.size() ? i + 1 : i];
    covered += Vector3::Distance(before, points[i]);
    // Runs by distance, not by index: points at 0, 1 and 4 on a line give 0, 0.25 and 1.
    const float t = covered / length;
    // An orthographic camera looks along one direction everywhere; otherwise the direction differs
    // from point to point.
    const Vector3 toEye = camera.orthographic ? eye.GetColumn(2).xyz() : eye.GetColumn(3).xyz() - points[i];
    const Vector3 across = Vector3::Cross(toEye.normalized(), (after - before).normalized()).normalized() *
                           (Lerp(startWidth_, endWidth_, t) * widthMultiplier_ / 2);
    data.positions.insert(data.positions.end(), {points[i] + across, points[i] - across});
    data.normals.insert(data.normals.end(), 2, toEye.normalized());
    data.uv.insert(data.uv.end(), {{t, 0}, {t, 1}});
    data.colors.insert(data.colors.end(), 2, Color32::From(Lerp(startColor, endColor, t)));
    const uint32_t v = 2 * i;
    // Two triangles join this pair of vertices to the pair before. For i = 1 they are 0, 1, 3 and
    // 3, 2, 0.
    if (i > 0) data.subMeshes[0].insert(data.subMeshes[0].end(), {v - 2, v - 1, v + 1, v + 1, v, v - 2});
  }
  // The vertices are in world space already, so the matrix is the identity.
  AddDraws(*mesh_, {}, items);
}

}  // namespace kelt
