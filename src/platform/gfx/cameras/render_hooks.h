#pragma once

#include "platform/reflect/ref.h"

// Interfaces for components that take part in drawing: `class Glow : public Component, public ImageHook`. They reach
// only enabled components of active objects, and each may render other cameras.

namespace kelt {

class Camera;
class RenderTexture;

/// For a component beside a camera.
class CameraHooks {
 public:
  /// The camera's settings and target are read after this.
  virtual void BeforeRender() {}
  /// The camera's picture is the active target. The image hooks come after this.
  virtual void AfterRender() {}

 protected:
  ~CameraHooks() = default;
};

/// For a component beside a camera. Several form a chain, in the order of the components.
class ImageHook {
 public:
  /// Must fill `destination`, at least by copying `source`. Neither is empty.
  virtual void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) = 0;
  /// False leaves the hook out for this picture. Asked after `BeforeRender`.
  virtual bool wantsImage() const { return true; }

 protected:
  ~ImageHook() = default;
};

/// For a component beside a renderer.
class WillRenderHook {
 public:
  /// Once for each camera that has the renderer in view, before that camera draws anything.
  virtual void WillRenderObject(Camera& camera) = 0;

 protected:
  ~WillRenderHook() = default;
};

}  // namespace kelt
