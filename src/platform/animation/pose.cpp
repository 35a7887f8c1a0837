/*
 * Sums weighted track values per target and writes them out together. Add reaches a clip's
 * channels through Bind, which caches the lookups; Apply tops up missing weight from the rest
 * value, writes the result and clears the sums for the next round. Tracks of different clips that
 * animate the same property of the same object share a channel, which is what lets them blend.
 */
#include "platform/animation/pose.h"

#include <numeric>

#include "platform/animation/animation_clip.h"

namespace kelt {
namespace {

// Clips that are unloaded and loaded again get new ids, and would pile up.
constexpr size_t kMaxBindings = 64;

}  // namespace

void Pose::Channel::Add(const TrackValue& value, float share) {
  // Counted before the sign may flip below, since the flip must alter the sum but not the weight
  // claimed.
  weight += share;
  // q and -q are one rotation; only the one on the sum's side averages to something in between.
  if (isRotation && std::inner_product(sum.begin(), sum.end(), value.begin(), 0.0f) < 0) share = -share;
  for (size_t i = 0; i < sum.size(); ++i) sum[i] += value[i] * share;
}

void Pose::Add(const AnimationClip& clip, float time, float weight) {
  if (weight <= 0) return;
  const std::vector<Channel*>& channels = Bind(clip);
  for (size_t i = 0; i < channels.size(); ++i) {
    if (channels[i]) channels[i]->Add(clip.tracks()[i].Evaluate(time), weight);
  }
}

void Pose::Keep() {
  for (Channel& channel : channels_) {
    channel.kept = channel.shown;
    channel.keptDriven = channel.driven;
  }
}

void Pose::AddKept(float weight) {
  for (Channel& channel : channels_) {
    if (channel.keptDriven) channel.Add(channel.kept, weight);
  }
}

void Pose::Apply() {
  // Indexed, because a hook run by Set may lead to new channels, and appending to a deque
  // invalidates its iterators but not references to its elements.
  for (size_t i = 0; i < channels_.size(); ++i) {
    Channel& channel = channels_[i];
    const bool wasDriven = std::exchange(channel.driven, channel.weight > 0);
    // A channel that has just lost its last clip is written once more, at weight 0 and so wholly
    // from its rest value, and then left alone.
    if (!channel.driven && !wasDriven) continue;
    if (channel.weight < 1) channel.Add(channel.rest, 1 - channel.weight);
    channel.shown = std::exchange(channel.sum, {});
    channel.weight = 0;
    channel.target.Set(channel.shown);
  }
}

const std::vector<Pose::Channel*>& Pose::Bind(const AnimationClip& clip) {
  if (const auto found = bindings_.find(clip.GetInstanceID()); found != bindings_.end()) return found->second;
  std::vector<Channel*> channels;
  for (const AnimationTrack& track : clip.tracks()) channels.push_back(ChannelFor(track));
  // This drops lookups only. The channels and their rest values stay, and ChannelFor finds them
  // again by target.
  if (bindings_.size() >= kMaxBindings) bindings_.clear();
  return bindings_[clip.GetInstanceID()] = std::move(channels);
}

Pose::Channel* Pose::ChannelFor(const AnimationTrack& track) {
  const std::optional<AnimatedValue> target = AnimatedValue::Find(root_, track);
  if (!target) return nullptr;
  Channel*& channel = channelsByTarget_[{target->objectId(), track.property}];
  if (!channel) channel = &channels_.emplace_back(Channel{*target, track.isRotation(), target->Get()});
  return channel;
}

}  // namespace kelt
