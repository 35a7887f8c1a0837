#pragma once

#include <map>

#include "platform/base/math/matrix.h"
#include "platform/gfx/post/command_buffer.h"

namespace kelt {

class Camera;

/// One sheet for each shader. A sheet keeps its values from frame to frame.
class PropertySheetFactory {
 public:
  PropertySheetFactory() = default;
  PropertySheetFactory(const PropertySheetFactory&) = delete;
  PropertySheetFactory& operator=(const PropertySheetFactory&) = delete;

  /// Throws for an empty shader.
  PropertySheet& Get(const Ref<Shader>& shader);
  /// Destroys the sheets' materials.
  void Release();

 private:
  std::map<Ref<Shader>, PropertySheet> sheets_;
};

/// What an effect renderer works with.
struct PostProcessRenderContext {
  Ref<Camera> camera;
  CommandBuffer command;
  PropertySheetFactory propertySheets;

  RenderTargetId source;
  RenderTargetId destination;
  RenderTextureFormat sourceFormat = RenderTextureFormat::Default;
  int screenWidth = 0;
  int screenHeight = 0;
  /// Whether the picture holds both eyes side by side. Kelt's own cameras draw one eye.
  bool doubleWideStereo = false;

  /// The final pass's sheet while the effects of that pass record, and null otherwise. Those effects set their values
  /// and keywords on it; the layer draws it once after them.
  PropertySheet* uberSheet = nullptr;
  /// Frames this layer has drawn, counting from 0. Grain and the temporal antialiasing move with it.
  int frameCount = 0;
  /// Seconds since the layer's last frame; 0 on its first.
  float deltaTime = 0;
  /// World to clip space of this frame and of the last, without the temporal antialiasing's jitter. The same when
  /// there is no last frame or the history was reset.
  Matrix4x4 viewProjection;
  Matrix4x4 previousViewProjection;
  /// True on the first frame and after `PostProcessLayer::ResetHistory`: what effects kept from earlier frames is
  /// of another picture.
  bool historyReset = true;
  /// While the chain runs: how far the renderers that moved since the last frame went on the screen, in texture
  /// coordinates, with 1 in alpha where one did and nothing elsewhere; see `MotionVectorShader`. Empty when none moved,
  /// and on a frame after a reset.
  Ref<RenderTexture> motionVectors;

  /// Records the taking of a temporary. A size of 0 means the screen's.
  void GetScreenSpaceTemporaryRT(PropertyId name, int depth, RenderTextureFormat format,
                                 FilterMode filter = FilterMode::Bilinear, int width = 0, int height = 0) {
    command.GetTemporaryRT(name, width > 0 ? width : screenWidth, height > 0 ? height : screenHeight, depth, filter,
                           format);
  }
};

}  // namespace kelt
