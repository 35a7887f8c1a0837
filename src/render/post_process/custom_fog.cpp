/*
 * Records the fog as two full-screen blits, one that works it out into a temporary target and one
 * that combines it with the picture. The settings and the camera's matrices go into the property
 * sheet beforehand. Without the shader nothing is recorded, not even a copy of the source to the
 * destination.
 */
#include "render/post_process/custom_fog.h"

#include "assets/resourcer.h"
#include "render/far_plane.h"

namespace kelt::effects {
namespace {

constexpr const char* kSampleName = "CustomFog";

struct PropertyIds {
  PropertyId FogTex = "_FogTex";
  PropertyId FogHeightDensity = "_FogHeightDensity";
  PropertyId FogColor = "_FogColor";
  PropertyId FogHeightStart = "_FogHeightStart";
  PropertyId FogHeightEnd = "_FogHeightEnd";
  PropertyId FrustumCorners = "_FrustumCorners";
  PropertyId ViewProjectionInverseMatrix = "_ViewProjectionInverseMatrix";
};

}  // namespace

void CustomFogRenderer::Init() { _shader = Resourcer::GetShader("Hidden/PostProcessing/CustomFog_HLSL"); }

void CustomFogRenderer::Render(PostProcessRenderContext& context) {
  if (!_shader) return;
  static const PropertyIds ids;
  const Camera& camera = *context.camera;
  PropertySheet& sheet = context.propertySheets.Get(_shader);
  PropertyBlock& values = sheet.properties;
  values.SetFloat(ids.FogHeightDensity, settings().heightDensity);
  values.SetColor(ids.FogColor, settings().color);
  values.SetFloat(ids.FogHeightStart, settings().heightStart);
  values.SetFloat(ids.FogHeightEnd, settings().heightEnd);
  // The corners of the blit's triangle.
  values.SetMatrix(ids.FrustumCorners, RaysToFarPlane(camera, {{-1, -1}, {-1, 3}, {3, -1}}));
  // Projection times view takes a world position to clip space, so the inverse leads from a point
  // on the screen and its depth back to the world.
  values.SetMatrix(ids.ViewProjectionInverseMatrix,
                   (camera.projectionMatrix() * camera.worldToCameraMatrix()).inverse());

  CommandBuffer& command = context.command;
  command.BeginSample(kSampleName);
  context.GetScreenSpaceTemporaryRT(ids.FogTex, 0, context.sourceFormat);
  // This pass gets no source, as the picture comes in only with the next one.
  command.BlitFullscreenTriangle({}, ids.FogTex, sheet, FogCalculation);
  command.BlitFullscreenTriangle(context.source, context.destination, sheet, Combine);
  // Combine is not handed the fog as an argument and finds it by name, so the target has to last
  // until that blit is recorded.
  command.ReleaseTemporaryRT(ids.FogTex);
  command.EndSample(kSampleName);
}

}  // namespace kelt::effects
