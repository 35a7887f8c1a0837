/*
 * Sets graphics up once and hooks it into the frame loop: DrawFrame in the draw phase, the
 * device's EndFrame in the present phase, and its Close at shut-down. Each frame calls the gizmo
 * hooks, clears the screen, renders the cameras in list order and then expires gizmos.
 */
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/cameras/camera_render.h"
#include "platform/gfx/debug/gizmo_canvas.h"
#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/device/pipeline.h"
#include "platform/gfx/gfx_formats.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/shading/builtin_shaders.h"
#include "platform/gfx/shading/material.h"
#include "platform/world/frame_loop.h"

namespace kelt {
namespace {

// Templates name them as "@Cube" and the like, which finds only what is in memory.
void LoadBuiltinAssets() {
  LoadBuiltinShaders();
  Material::Default();
  Mesh::Cube();
  Mesh::Sphere();
  Mesh::Quad();
}

void DrawFrame() {
  RenderTexture::TrimTemporaries();
  GizmoCanvas::CallHooks();
  const std::vector<Ref<Camera>> cameras = Camera::allCameras();
  Pipeline::BeginFrame();
  Graphics::SetActiveTarget(nullptr);
  // With no device open and no cameras, the clear is skipped, so that an idle program does not
  // open a device just for a black screen.
  if (GraphicsDevice::isOpen() || !cameras.empty()) Graphics::Clear(true, true, Color::Black());
  const ShadowMaps::Frame shadows;
  for (const Ref<Camera>& camera : cameras) {
    // Checked at each camera's turn, since rendering an earlier one may have disabled it.
    if (camera && camera->isActiveAndEnabled()) Guarded([&] { camera->Render(); });
  }
  GizmoCanvas::Expire();
}

}  // namespace

void InstallGraphics() {
  // The flag is set before the work starts, so even a call made during installation returns here.
  if (static bool installed = false; std::exchange(installed, true)) return;
  AddGfxFormats();
  LoadBuiltinAssets();
  CameraRender::Install();
  GizmoCanvas::Install();
  FrameLoop::On(FramePhase::Draw).Add(DrawFrame);
  FrameLoop::On(FramePhase::Present).Add(GraphicsDevice::EndFrame);
  FrameLoop::shutDown().Add(GraphicsDevice::Close);
}

}  // namespace kelt
