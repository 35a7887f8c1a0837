/*
 * Keeps the list of enabled cameras and converts points and rays between world, viewport and
 * screen space. The conversions go through the view and projection matrices, which are worked out
 * at the time of the call unless one was set by hand; those with screen points also use
 * `pixelRect`. Drawing is handed to `CameraRender`.
 */
#include "platform/gfx/cameras/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/cameras/camera_render.h"
#include "platform/gfx/cameras/lens.h"
#include "platform/gfx/screen.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// In the order of enabling, which decides `main` and ties in `allCameras`. The pointers do not
// own: `OnDisable` has to remove what `OnEnable` added.
std::vector<Camera*> enabledCameras;

// The line of sight through a viewport point, in camera space, from the near plane on.
Ray LineOfSight(const Matrix4x4& projection, Vector3 point) {
  const Matrix4x4 unproject = projection.inverse();
  // Viewport fractions become clip coordinates from -1 to 1: 0.25 gives -0.5.
  const auto at = [&](float depth) { return unproject.MultiplyPoint({point.x * 2 - 1, point.y * 2 - 1, depth}); };
  const Vector3 origin = at(-1);
  // An orthographic projection has 0, 0, 0, 1 as its last row. In a perspective one the lines of
  // sight meet at the origin of camera space, so the near point is itself the direction.
  const bool parallel = projection.GetRow(3).xyz() == Vector3::Zero();
  const Vector3 direction = parallel ? at(1) - origin : origin;
  return {origin, direction / direction.magnitude()};
}

}  // namespace

Ref<Camera> Camera::main() {
  const auto found = std::ranges::find_if(enabledCameras, [](Camera* c) { return c->owner().tag() == "MainCamera"; });
  return found == enabledCameras.end() ? nullptr : *found;
}

std::vector<Ref<Camera>> Camera::allCameras() {
  std::vector<Ref<Camera>> cameras(enabledCameras.begin(), enabledCameras.end());
  // NaN has no place in an ordering and would break the sort, so it counts as 0. Cameras of equal
  // depth stay in the order of enabling.
  std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& c) { return std::isnan(c->depth) ? 0 : c->depth; });
  return cameras;
}

Ref<Camera> Camera::current() { return CameraRender::current(); }

void Camera::OnEnable() { enabledCameras.push_back(this); }
void Camera::OnDisable() { std::erase(enabledCameras, this); }

void Camera::CopyFrom(const Ref<Camera>& other) {
  // Also copies an aspect or matrix set by hand, as these belong to the settings. The replacement
  // shader does not, and stays.
  static_cast<CameraSettings&>(*this) = *other;
  transform().SetPosition(other->transform().position());
  transform().SetRotation(other->transform().rotation());
}

Vector2 Camera::targetSize() const {
  return {static_cast<float>(targetTexture ? targetTexture->width() : Screen::width()),
          static_cast<float>(targetTexture ? targetTexture->height() : Screen::height())};
}

Rect Camera::pixelRect() const {
  // Clamps the edges rather than the size, and turns NaN into 0. On a target 800 wide, x = -0.25
  // with width 1 runs from 0 to 0.75, which is 600 pixels.
  const auto inside = [](float fraction) { return fraction > 0 ? std::min(fraction, 1.0f) : 0; };
  const Vector2 low = Vector2::Scale({inside(rect.x), inside(rect.y)}, targetSize());
  const Vector2 high = Vector2::Scale({inside(rect.xMax()), inside(rect.yMax())}, targetSize());
  return {low.x, low.y, std::max(high.x - low.x, 0.0f), std::max(high.y - low.y, 0.0f)};
}

void Camera::SetPixelRect(Rect pixels) {
  const Vector2 size = targetSize();
  if (size.x <= 0 || size.y <= 0) return;
  rect = {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  // An empty viewport has no ratio, so 1 stands in and the projection stays finite.
  return aspect_.value_or(pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1);
}

Matrix4x4 Camera::worldToCameraMatrix() const { return worldToCamera_ ? *worldToCamera_ : ViewFrom(transform()); }

Matrix4x4 Camera::projectionMatrix() const { return projection_ ? *projection_ : ProjectionOf(*this, aspect()); }

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
  const Vector3 seen = worldToCameraMatrix().MultiplyPoint3x4(point);
  const Vector3 clipped = projectionMatrix().MultiplyPoint(seen);
  // The depth comes from camera space, not from the projection: z = -5 there is 5 in front.
  return {(clipped.x + 1) / 2, (clipped.y + 1) / 2, -seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
  const Ray sight = LineOfSight(projectionMatrix(), point);
  // Follows the ray until its depth along the forward axis, not its length, is point.z. For 10
  // with the near plane at 0.3, straight ahead: (-10 + 0.3) / -1 = 9.7.
  return cameraToWorldMatrix().MultiplyPoint3x4(sight.GetPoint((-point.z - sight.origin.z) / sight.direction.z));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
  const Rect pixels = pixelRect();
  if (pixels.width <= 0 || pixels.height <= 0) return {0, 0, point.z};
  return {(point.x - pixels.x) / pixels.width, (point.y - pixels.y) / pixels.height, point.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
  const Rect pixels = pixelRect();
  return {pixels.x + point.x * pixels.width, pixels.y + point.y * pixels.height, point.z};
}

Ray Camera::ViewportPointToRay(Vector3 point) const {
  const Ray sight = LineOfSight(projectionMatrix(), point);
  const Matrix4x4 toWorld = cameraToWorldMatrix();
  // A view matrix set by hand may scale, so the length is made 1 again.
  return {toWorld.MultiplyPoint3x4(sight.origin), toWorld.MultiplyVector(sight.direction).normalized()};
}

void Camera::Render() { RenderWithShader(replacementShader_, replacementTag_); }

void Camera::RenderWithShader(const Ref<Shader>& shader, const std::string& tag) {
  CameraRender::Run(*this, {shader, tag});
}

void Camera::SetReplacementShader(const Ref<Shader>& shader, std::string tag) {
  replacementShader_ = shader;
  replacementTag_ = std::move(tag);
}

}  // namespace kelt
