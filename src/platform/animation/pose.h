#pragma once

#include <deque>
#include <map>
#include <unordered_map>

#include "platform/animation/animated_value.h"

namespace kelt {

class AnimationClip;

/// Blends clips and writes the result to a tree of objects. A clip's tracks are looked up once, when it is first added.
///
/// Weight that no clip claims goes to the value that a target had when it was looked up, so whatever the next clip does
/// not animate returns to rest.
class Pose {
 public:
  explicit Pose(Transform& root) : root_(root) {}

  /// The weights added before one `Apply` should come to 1.
  void Add(const AnimationClip& clip, float time, float weight);
  /// Remembers what was applied last, for `AddKept`.
  void Keep();
  void AddKept(float weight);
  void Apply();

  void ForgetLookups() { bindings_.clear(); }

 private:
  struct Channel {
    AnimatedValue target;
    bool isRotation;
    TrackValue rest;
    TrackValue shown = rest;
    TrackValue kept = rest;
    TrackValue sum{};
    float weight = 0;
    bool driven = false;
    bool keptDriven = false;

    void Add(const TrackValue& value, float share);
  };

  const std::vector<Channel*>& Bind(const AnimationClip& clip);
  Channel* ChannelFor(const AnimationTrack& track);

  Transform& root_;
  /// A deque, since writing a value may run a hook that plays another clip.
  std::deque<Channel> channels_;
  std::map<std::pair<int, std::string>, Channel*> channelsByTarget_;
  /// For each track its channel, or null. By the clip's id, so that playing a clip does not keep it loaded.
  std::unordered_map<int, std::vector<Channel*>> bindings_;
};

}  // namespace kelt
