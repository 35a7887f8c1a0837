/*
 * Binds an animation track to the property it drives, and carries values between the track's four
 * floats and the property's own type. `Find` resolves the target object first, then picks an
 * `Access` table: a direct one for transforms and object activity, otherwise one that goes through
 * the class description. `Get` and `Set` then use that table without looking at names again.
 */
#include "platform/animation/animated_value.h"

#include <bit>
#include <cstring>

#include "platform/base/log.h"
#include "platform/base/math/color.h"
#include "platform/base/math/geometry.h"
#include "platform/reflect/class.h"
#include "platform/reflect/marshal.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

using Access = AnimatedValue::Access;
using reflect::Member;

// The floats one value takes: 1 for a bool, an int or a float, and 12 / 4 = 3 for a record of
// three floats.
template <class T>
constexpr int kWidth = std::is_arithmetic_v<T> ? 1 : sizeof(T) / sizeof(float);

// Beside the plain numbers, T is a record of up to four floats.
template <class T>
TrackValue ToNumbers(T value) {
  // Starts at zero because a narrower value fills only the front, and numbers beyond the width
  // must be 0.
  TrackValue numbers{};
  if constexpr (std::is_arithmetic_v<T>) {
    numbers[0] = static_cast<float>(value);
  } else {
    std::memcpy(numbers.data(), &value, sizeof value);
  }
  return numbers;
}

template <class T>
T FromNumbers(const TrackValue& numbers) {
  if constexpr (std::is_same_v<T, bool>) {
    // Blending can leave a bool between 0 and 1: 0.4 reads as false, 0.5 as true.
    return numbers[0] >= 0.5f;
  } else if constexpr (std::is_same_v<T, int>) {
    return RoundToInt(numbers[0]);
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    // A weighted sum of rotations is no longer of unit length, so it is normalized before use.
    return std::bit_cast<Quaternion>(numbers).normalized();
  } else {
    std::array<float, kWidth<T>> used;
    std::copy_n(numbers.begin(), used.size(), used.begin());
    return std::bit_cast<T>(used);
  }
}

// Bones are most of what is animated, so they skip the registry.
template <class Owner, class T, T (Owner::*Getter)() const, void (Owner::*Setter)(T)>
constexpr Access kDirect{
    kWidth<T>,
    [](Object& object, const Member*) { return ToNumbers((static_cast<Owner&>(object).*Getter)()); },
    [](Object& object, const Member*, const TrackValue& value) {
      (static_cast<Owner&>(object).*Setter)(FromNumbers<T>(value));
    },
};

// Calls the member's own getter and setter, so the member must not be null and must have both;
// `DescribedAccess` checks this.
template <class T>
constexpr Access kDescribed{
    kWidth<T>,
    [](Object& object, const Member* member) {
      return ToNumbers(reflect::FromValue<T>(member->Get(reflect::Instance::Of(object))));
    },
    [](Object& object, const Member* member, const TrackValue& value) {
      member->Set(reflect::Instance::Of(object), reflect::ToValue(FromNumbers<T>(value)));
    },
};

// The tables returned here cast the object without a check, so the component names must lead to
// the same types as in `FindTarget`.
const Access* DirectAccess(const AnimationTrack& track) {
  using T = Transform;
  const std::string& name = track.property;
  if (track.component == "SceneObject" && name == "active") {
    return &kDirect<SceneObject, bool, &SceneObject::activeSelf, &SceneObject::SetActive>;
  }
  if (track.component != "Transform") return nullptr;
  if (name == "localPosition") return &kDirect<T, Vector3, &T::localPosition, &T::SetLocalPosition>;
  if (name == "localRotation") return &kDirect<T, Quaternion, &T::localRotation, &T::SetLocalRotation>;
  if (name == "localEulerAngles") return &kDirect<T, Vector3, &T::localEulerAngles, &T::SetLocalEulerAngles>;
  if (name == "localScale") return &kDirect<T, Vector3, &T::localScale, &T::SetLocalScale>;
  return nullptr;
}

template <class... Records>
const Access* RecordAccess(const reflect::Class& type) {
  // Compares class descriptions by address; a record type outside the list leaves this null.
  const Access* found = nullptr;
  ((found = &type == &reflect::ClassOf<Records>() ? &kDescribed<Records> : found), ...);
  return found;
}

const Access* DescribedAccess(const Member* member) {
  // A track both reads and writes its value, so a static, read-only or write-only member is
  // refused.
  if (!member || member->isStatic || !member->getter || !member->setter) return nullptr;
  switch (const reflect::Type& type = member->type(); type.kind) {
    case reflect::Kind::Bool:
      return &kDescribed<bool>;
    case reflect::Kind::Integer:
      return &kDescribed<int>;
    case reflect::Kind::Number:
      return &kDescribed<float>;
    case reflect::Kind::Instance:
      return RecordAccess<Vector2, Vector3, Vector4, Quaternion, Color, Rect>(type.record());
    default:
      return nullptr;
  }
}

Ref<Object> FindTarget(Transform& root, const AnimationTrack& track) {
  const Ref<Transform> node = track.path.empty() ? Ref(&root) : root.Find(track.path);
  // A null node returns here too, before its owner is needed.
  if (!node || track.component == "Transform") return node;
  if (track.component == "SceneObject") return &node->owner();
  return node->owner().GetComponent(track.component);
}

}  // namespace

std::optional<AnimatedValue> AnimatedValue::Find(Transform& root, const AnimationTrack& track) {
  Ref<Object> object = FindTarget(root, track);
  if (!object) return std::nullopt;
  const Access* access = DirectAccess(track);
  const Member* member = access ? nullptr : object->GetClass().FindMember(track.property);
  if (!access) access = DescribedAccess(member);
  // The widths must agree: a track of 3 numbers cannot drive a rotation, which has 4.
  if (access && access->width == track.width) return AnimatedValue(std::move(object), *access, member);
  Log::Warning("A clip cannot drive {}.{} of \"{}\" with {} numbers", track.component, track.property, object->name(),
               track.width);
  return std::nullopt;
}

TrackValue AnimatedValue::Get() const {
  TrackValue value{};
  // A getter that throws leaves the value at zeros.
  Guarded([&] { value = access_->get(*object_, member_); });
  return value;
}

void AnimatedValue::Set(const TrackValue& value) {
  // Dropping the object after a failure turns later calls into no-ops, so a broken setter does not
  // log in every frame.
  if (object_ && !Guarded([&] { access_->set(*object_, member_, value); })) object_ = nullptr;
}

}  // namespace kelt
