#pragma once

#include <map>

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

  /// Records the taking of a temporary. A size of 0 means the screen's.
  void GetScreenSpaceTemporaryRT(PropertyId name, int depth, RenderTextureFormat format,
                                 FilterMode filter = FilterMode::Bilinear, int width = 0, int height = 0) {
    command.GetTemporaryRT(name, width > 0 ? width : screenWidth, height > 0 ? height : screenHeight, depth, filter,
                           format);
  }
};

}  // namespace kelt
