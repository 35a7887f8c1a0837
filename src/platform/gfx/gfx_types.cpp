/*
 * Binds the names of graphics classes to their C++ members in the reflection registry. DescribeGfx
 * is the way in: it runs the subfolders' Describe functions, then the three local ones for the
 * screen, immediate drawing and gizmos. A renamed C++ member needs a change here, while its string
 * can stay as it is.
 */
#include "platform/gfx/gfx_types.h"

#include "platform/gfx/debug/gizmos.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/textures/render_texture.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

void DescribeScreen(reflect::Registry& types) {
  types.Class<Screen>("Screen")
      .Property("width", &Screen::width)
      .Property("height", &Screen::height)
      .Property("safeArea", &Screen::safeArea)
      .Method("SetResolution", &Screen::SetResolution)
      .Method("SaveScreenshot", &Screen::SaveScreenshot)
      .Event("resized", &Screen::resized);
}

void DescribeGraphics(reflect::Registry& types) {
  // Takes the material by reference where Graphics::Blit takes a Ref, and leaves out `properties`.
  // Being a lambda, it also has one signature, where the name Blit alone stands for two overloads.
  const auto blitThrough = [](const Ref<Texture>& source, const Ref<RenderTexture>& destination, Material& material,
                              int pass) { Graphics::Blit(source, destination, &material, pass); };
  // The form of Blit with a material falls back to kAllPasses when no pass is given.
  types.Class<Graphics>("Graphics")
      .Property("supportsImageEffects", &Graphics::supportsImageEffects)
      .Property("activeTarget", &Graphics::activeTarget, &Graphics::SetActiveTarget)
      .Property("drawCalls", [] { return Graphics::stats().drawCalls; })
      .Method("Blit", Overload<const Ref<Texture>&, const Ref<RenderTexture>&>(&Graphics::Blit),
              WithDefaults(blitThrough, Graphics::kAllPasses));
}

void DescribeGizmos(reflect::Registry& types) {
  types.Class<Gizmos>("Gizmos")
      .Method("DrawCube", &Gizmos::DrawCube)
      .Method("DrawSphere", &Gizmos::DrawSphere)
      .Method("DrawLine", WithDefaults(&Gizmos::DrawLine, 0.0f, true));
}

}  // namespace

void DescribeGfx(reflect::Registry& types) {
  DescribeTextures(types);
  DescribeShading(types);
  DescribeMeshes(types);
  DescribeRenderers(types);
  DescribeCameras(types);
  DescribeLighting(types);
  DescribePostProcessingStack(types);
  DescribeScreen(types);
  DescribeGraphics(types);
  DescribeGizmos(types);
}

}  // namespace kelt
