#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/gfx/cameras/draw_list.h"
#include "platform/gfx/cameras/shadow_maps.h"

namespace kelt {

class Component;

/// One camera's way from its first hook to its finished picture. Renders nest: any hook may start another.
class CameraRender {
 public:
  static void Run(Camera& camera, const ShaderReplacement& replacement);
  /// The innermost camera that is rendering.
  static Camera* current();
  /// From `BeforeRender`: gives this one render a depth texture, whatever the camera's mode.
  static void RequestDepthTexture() { innermost_->depthRequested_ = true; }
  /// From `BeforeRender`: also gives this render a depth texture and, when some opaque renderer moved since the frame
  /// before, its motion on the screen between these two views, which are those of the frame before and of this one.
  static void RequestMotionVectors(const Matrix4x4& previousViewProjection, const Matrix4x4& viewProjection);
  /// While the innermost render's hooks run: the motion of what moved, as `MotionVectorShader` draws it; empty where
  /// nothing moved or nobody asked.
  static Ref<RenderTexture> motionVectors();
  /// Whether the innermost render was asked for motion vectors.
  static bool drawsMotionVectors() { return innermost_ && innermost_->motionViews_; }
  /// Starts to watch for components with a WillRenderHook.
  static void Install();

 private:
  CameraRender(Camera& camera, const ShaderReplacement& replacement);
  ~CameraRender();

  void Render();
  void CallWillRenderHooks();
  void FindImageHooks();
  void DrawDepthTexture();
  void DrawMotionVectors();
  void ChoosePicture();
  void DrawScene();
  void DrawSkyBox(Material& sky);
  void RunImageHooks();
  void CopyOut(const Ref<RenderTexture>& picture);
  bool coversTarget() const;

  static inline CameraRender* innermost_ = nullptr;

  Camera& camera_;
  const ShaderReplacement& replacement_;
  CameraRender* const outer_;
  const PipelineGuard guard_;

  View view_;
  Ref<RenderTexture> target_;
  Viewport viewport_;
  std::vector<Ref<Component>> imageHooks_;
  /// Where the scene is drawn when that cannot be the target itself.
  ScopedTarget picture_;
  ScopedTarget depthTexture_;
  Ref<Texture> outerDepthTexture_;
  ShadowMaps shadows_;
  bool depthRequested_ = false;
  std::optional<std::pair<Matrix4x4, Matrix4x4>> motionViews_;
  ScopedTarget motionVectors_;
};

}  // namespace kelt
