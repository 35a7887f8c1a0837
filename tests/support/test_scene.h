#pragma once

#include <string_view>

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/renderers/mesh_renderer.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/gfx/textures/image.h"
#include "platform/world/scene_object.h"

// Small scenes for tests that look at pixels.

namespace kelt::test {

/// The main camera, at (0, 0, -10) and looking along z. It is orthographic, sees y from -5 to 5, and clears to black.
Ref<Camera> MakeFlatCamera();

Ref<Material> MakeMaterial(Color color, std::string_view shader = Shader::kUnlit);
/// From the text of a .shader file.
Ref<Material> MakeMaterialFromSource(std::string_view source);

Ref<MeshRenderer> MakeShape(const Ref<Mesh>& mesh, const Ref<Material>& material, Vector3 position = {},
                            float size = 2);
/// An unlit square that faces the flat camera.
Ref<MeshRenderer> MakeSquare(Color color, Vector3 position = {}, float size = 2);
/// The mesh skinned whole to one bone, a new object at the origin (`bones()[0]`); posed even where no camera sees it.
Ref<SkinnedMeshRenderer> MakeOneBoneSkin(MeshData data, Renderer::Materials materials);

/// Runs a frame, and gives its picture.
Image NextPicture();
/// What the picture shows where the camera sees a point of the world.
Color ColorAtPoint(const Image& picture, const Ref<Camera>& camera, Vector3 point);

}  // namespace kelt::test
