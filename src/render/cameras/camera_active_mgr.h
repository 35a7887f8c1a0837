#pragma once

#include <functional>
#include <vector>

#include "platform/base/math/geometry.h"
#include "platform/reflect/ref.h"

namespace kelt {

class Camera;
class SceneObject;

/// Shows registered objects only while their bounds are in a camera's view. It does nothing by itself: scripts call
/// `UpdateAll` or `Update`. A `type` is the caller's own number for a kind of object.
class CameraActiveMgr {
 public:
  /// Gets the result in place of the object's active flag. It may change the registry.
  using Handler = std::function<void(Ref<SceneObject> go, bool visible)>;

  static inline int maxActive = 512;

  /// Unless a camera is set: takes the main camera, or else the last one that draws the sky box.
  static void InitScene();
  static void SetCamera(const Ref<Camera>& camera);
  /// An empty callback removes the type's.
  static void SetHandler(int type, Handler callback);

  /// The bounds are taken now; with `canMove` their centre follows the object. Does nothing at `maxActive`.
  static void AddActive(const Ref<SceneObject>& go, int type, bool canMove);
  /// From the last to the first, and as far as one that is registered already. Passing `maxActive` only logs an error.
  static void AddActives(const std::vector<Ref<SceneObject>>& list, int type, bool canMove);
  static void RemoveActive(const Ref<SceneObject>& go);
  /// Forgets the objects and the camera, and keeps the handlers.
  static void Clear();

  /// Both do nothing without a camera.
  static void UpdateAll();
  static void Update(int type);
  /// Without a test.
  static void EnableType(int type, bool on);

  /// Those of the first renderer, or of the box collider, or a unit box.
  static Bounds GetBounds(const SceneObject& go);
  /// Against the view of the last update.
  static bool TestPlanesAABB(const Ref<SceneObject>& go);
  static bool TestPlanesAABB(const Bounds& bounds);
};

}  // namespace kelt
