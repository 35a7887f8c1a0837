/*
 * Turns one glTF animation into a `ClipData`. Each channel whose target property stands in a small
 * table becomes a track, bound to the path that the tree gave its node. Times come from the
 * sampler's input and values from its output, turned into our space one number at a time.
 */
#include "platform/gltf/gltf_clips.h"

#include <tiny_gltf.h>

#include <algorithm>

#include "platform/gltf/gltf_file.h"
#include "platform/gltf/gltf_tree.h"

namespace kelt {
namespace {

struct AnimatedProperty {
  std::string_view gltfName;
  const char* name;
  int width;
  /// From glTF's space to ours.
  TrackValue signs;
};

// The signs agree with `GltfVector` and `GltfRotation`, so keys fit the placement in the tree: a
// translation of (1, 2, 3) becomes (-1, 2, 3).
constexpr AnimatedProperty kProperties[] = {
    {"translation", "localPosition", 3, {-1, 1, 1}},
    {"rotation", "localRotation", 4, {1, -1, -1, 1}},
    {"scale", "localScale", 3, {1, 1, 1}},
};

Interpolation InterpolationOf(const std::string& name) {
  if (name == "STEP") return Interpolation::Step;
  return name == "CUBICSPLINE" ? Interpolation::Cubic : Interpolation::Linear;
}

}  // namespace

ClipData ReadGltfClip(const GltfFile& file, const GltfTree& tree, int animation) {
  const tinygltf::Animation& source = ElementOf(file.model().animations, animation, "animation");
  ClipData clip;
  for (const tinygltf::AnimationChannel& channel : source.channels) {
    const auto property = std::ranges::find(kProperties, channel.target_path, &AnimatedProperty::gltfName);
    if (property == std::end(kProperties) || channel.target_node < 0) continue;
    const tinygltf::AnimationSampler& sampler = ElementOf(source.samplers, channel.sampler, "animation sampler");
    AnimationTrack track{.path = tree.node(channel.target_node).path,
                         .property = property->name,
                         .interpolation = InterpolationOf(sampler.interpolation),
                         .width = property->width};
    if (track.path.empty()) continue;
    for (const double time : file.ReadNumbers(sampler.input, 1)) track.times.push_back(float(time));
    for (const double value : file.ReadNumbers(sampler.output, track.width)) {
      // The count of values stored so far tells the component: in a translation track the fifth
      // value has 4 % 3 = 1, so it takes the sign of y. Cubic tracks hold an in-tangent, a value
      // and an out-tangent for each key, and all three are turned alike.
      track.values.push_back(float(value) * property->signs[track.values.size() % track.width]);
    }
    clip.tracks.push_back(std::move(track));
  }
  return clip;
}

}  // namespace kelt
