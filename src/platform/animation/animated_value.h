#pragma once

#include <optional>

#include "platform/animation/clip_data.h"
#include "platform/reflect/object.h"

namespace kelt {

class Transform;
namespace reflect {
struct Member;
}

/// The value in the world that a track drives: a transform's placement, an object's activity, or a described field.
class AnimatedValue {
 public:
  /// None when the object or component is missing, as parts of a character often are. A track that names an unknown
  /// property, or one of another width, is also a logged warning.
  static std::optional<AnimatedValue> Find(Transform& root, const AnimationTrack& track);

  int objectId() const { return object_.id(); }
  TrackValue Get() const;
  /// Does nothing once the object is destroyed. A setter that throws is logged, and not called again.
  void Set(const TrackValue& value);

  /// Reads and writes one kind of value. The member is null for those that need no description.
  struct Access {
    int width;
    TrackValue (*get)(Object& object, const reflect::Member* member);
    void (*set)(Object& object, const reflect::Member* member, const TrackValue& value);
  };

 private:
  AnimatedValue(Ref<Object> object, const Access& access, const reflect::Member* member)
      : object_(std::move(object)), access_(&access), member_(member) {}

  Ref<Object> object_;
  const Access* access_;
  const reflect::Member* member_;
};

}  // namespace kelt
