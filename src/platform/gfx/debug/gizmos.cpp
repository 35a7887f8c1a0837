/*
 * Collects shapes in world space in two lists during the frame and draws them through the main
 * camera. Solids are turned into loose triangles at once and last until the next `Expire`, while
 * lines carry the time at which they end. Drawing does not empty the lists, so `Expire` has to run
 * after the cameras or the triangles pile up.
 */
#include "platform/gfx/debug/gizmos.h"

#include <cmath>

#include "platform/base/application.h"
#include "platform/base/time.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/debug/gizmo_canvas.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/shading/builtin_shaders.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/shared_asset.h"
#include "platform/world/running_components.h"

namespace kelt {
namespace {

struct GizmoLine {
  ImmediateVertex from, to;
  float end;
  bool depthTest;
};

std::vector<ImmediateVertex> triangles;
std::vector<GizmoLine> lines;

// Allocated on first use and never destroyed, so it does not depend on the order of destruction at
// exit.
RunningComponents<GizmoHook>& GizmoHooks() {
  static auto& hooks = *new RunningComponents<GizmoHook>();
  return hooks;
}

void AddSolid(const Mesh& shape, Vector3 center, Vector3 size, Color color) {
  const MeshData& data = shape.data();
  for (const uint32_t index : data.subMeshes[0]) {
    // Darker towards the underside, so that the shape can be made out without a light.
    const Vector3 normal = data.normals[index];
    // A face that looks up keeps its full colour, one that looks down gets 0.7 of it, one along x
    // 0.75 and one along z 0.85. Alpha is left as given.
    const float shade = 1 - 0.15f * (1 - normal.y) - 0.1f * std::abs(normal.x);
    triangles.push_back({center + Vector3::Scale(data.positions[index], size), {}, (color * shade).WithAlpha(color.a)});
  }
}

}  // namespace

void Gizmos::DrawCube(Vector3 center, Vector3 size, Color color) {
  if (Application::isEditor()) AddSolid(*Mesh::Cube(), center, size, color);
}

void Gizmos::DrawSphere(Vector3 center, float radius, Color color) {
  // The mesh is scaled by the diameter, so a radius of 0.5 leaves it at its own size.
  if (Application::isEditor()) AddSolid(*Mesh::Sphere(), center, Vector3::One() * (2 * radius), color);
}

void Gizmos::DrawLine(Vector3 from, Vector3 to, Color color, float duration, bool depthTest) {
  if (Application::isEditor())
    lines.push_back({{from, {}, color}, {to, {}, color}, Time::time() + duration, depthTest});
}

// The call is made for its effect alone: it creates the list of hooks.
void GizmoCanvas::Install() { GizmoHooks(); }

void GizmoCanvas::CallHooks() {
  if (Application::isEditor()) GizmoHooks().ForEach([](GizmoHook& hook) { hook.DrawGizmos(); });
}

void GizmoCanvas::DrawFor(const Camera& camera) {
  if ((triangles.empty() && lines.empty()) || Camera::main() != &camera) return;
  static Ref<Material> material;
  SharedAsset(material, "Gizmo", [] { return New<Material>(BuiltinShader(kGizmoShader)); });
  const Matrix4x4 projection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  Graphics::DrawImmediate(material, 0, Primitive::Triangles, triangles, projection);
  // Lines that ignore depth come second, through pass 1, and so land on top of the tested ones.
  for (const bool depthTest : {true, false}) {
    std::vector<ImmediateVertex> ends;
    for (const GizmoLine& line : lines) {
      if (line.depthTest == depthTest) ends.insert(ends.end(), {line.from, line.to});
    }
    Graphics::DrawImmediate(material, depthTest ? 0 : 1, Primitive::Lines, ends, projection);
  }
}

void GizmoCanvas::Expire() {
  triangles.clear();
  // A line of duration 0 ends at the current time, which is not later than now, so it goes in the
  // frame that drew it. One of 2 seconds added at time 10 stays until the time reaches 12.
  std::erase_if(lines, [](const GizmoLine& line) { return !(line.end > Time::time()); });
}

}  // namespace kelt
