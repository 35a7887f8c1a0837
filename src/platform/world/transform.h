#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/math/matrix.h"
#include "platform/world/component.h"

namespace kelt {

/// A scene object's place in space and in the tree. Every scene object has exactly one.
class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 position);
  void SetLocalRotation(Quaternion rotation);
  void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }
  void SetLocalScale(Vector3 scale);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  /// The world scale, as far as three numbers can give it under rotated parents.
  Vector3 lossyScale() const;
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }

  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

  /// Along and about the object's own axes.
  void Translate(Vector3 offset) { SetPosition(position() + rotation() * offset); }
  void Rotate(Vector3 angles) { SetLocalRotation(localRotation_ * Quaternion::Euler(angles)); }
  void RotateAround(Vector3 point, Vector3 axis, float angle);
  void LookAt(Vector3 target, Vector3 up = Vector3::Up());

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
  Vector3 InverseTransformPoint(Vector3 point) const;
  /// Directions ignore scale.
  Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
  Vector3 InverseTransformDirection(Vector3 direction) const { return Quaternion::Inverse(rotation()) * direction; }
  /// Differs from an earlier reading when the world matrix may have changed since.
  uint32_t version() const;

  Ref<Transform> parent() const { return parent_; }
  Ref<Transform> root();
  /// Becomes the last child of `parent`, or a root. Throws for a parent inside this tree.
  void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
  /// Also true for the transform itself.
  bool IsChildOf(const Transform& ancestor) const;

  int childCount() const { return static_cast<int>(childSpan().size()); }
  /// Counts from 0, and throws outside the range.
  Ref<Transform> GetChild(int index) const;
  /// A copy, so that the caller may change the tree while walking it.
  std::vector<Ref<Transform>> children() const;
  /// No copy: valid until the children change.
  const std::vector<Transform*>& childSpan() const;
  /// The descendant at a path of names joined by "/", active or not.
  Ref<Transform> Find(std::string_view path);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);

 private:
  friend class Lifecycle;
  friend class SceneObject;
  friend Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent);

  Transform() = default;

  void Dispose() override;
  bool CanBeDestroyed() const override;
  void Invalidate();
  void Refresh() const;
  void CheckDepthBelow(const Transform& parent) const;
  void Link(Transform* parent);
  void Unlink();
  void NotifyParentChanged();

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();

  mutable Matrix4x4 localToWorld_;
  mutable Quaternion rotation_;
  mutable uint32_t version_ = 0;
  mutable bool stale_ = true;

  Transform* parent_ = nullptr;
  // A child that leaves only nulls its entry; the gaps are closed at the next reading.
  mutable std::vector<Transform*> children_;
  mutable bool hasGaps_ = false;
  size_t indexInParent_ = 0;
};

}  // namespace kelt
