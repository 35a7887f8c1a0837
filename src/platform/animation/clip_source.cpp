/*
 * Turns a clip's JSON into ClipData and is strict about it: an unknown field, an unknown
 * interpolation name or a key of differing width raises an error. ReadTrack settles the
 * interpolation before it reads the keys, since ReadKey lays out cubic keys differently in the
 * track's flat list of values. An error inside a track is caught in ReadClipSource and raised
 * again with the track's index.
 */
#include "platform/animation/clip_source.h"

#include <algorithm>
#include <initializer_list>

#include "platform/base/error.h"
#include "platform/base/json.h"

namespace kelt {
namespace {

void RefuseUnknownMembers(const Json& object, std::initializer_list<std::string_view> known) {
  for (const auto& [name, value] : object.AsObject()) {
    if (std::ranges::find(known, name) == known.end()) Fail("unknown field \"{}\"", name);
  }
}

Interpolation ReadInterpolation(const std::string& name) {
  if (name == "Step") return Interpolation::Step;
  if (name == "Linear") return Interpolation::Linear;
  if (name == "Cubic") return Interpolation::Cubic;
  Fail("unknown interpolation \"{}\"", name);
}

// A bool becomes 1 or 0 and a lone number a list of one, so scalar and vector keys share one path.
std::vector<float> ReadNumbers(const Json& value) {
  if (value.IsBool()) return {value.AsBool() ? 1.0f : 0.0f};
  if (!value.IsArray()) return {value.AsFloat()};
  std::vector<float> numbers;
  for (const Json& element : value.AsArray()) numbers.push_back(element.AsFloat());
  return numbers;
}

// A key is [time, value], and on a cubic track may go on with its in-tangent and its out-tangent.
void ReadKey(const Json& key, AnimationTrack& track) {
  const std::vector<float> value = ReadNumbers(key.At(1));
  // The first key sets the width that the track's later values and tangents must match: a first
  // value of [0, 1, 0] makes it 3.
  if (track.times.empty()) track.width = static_cast<int>(value.size());
  track.times.push_back(key.At(0).AsFloat());

  const auto append = [&](const std::vector<float>& numbers) {
    if (std::ssize(numbers) != track.width) Fail("the key at {} differs in width", track.times.back());
    track.values.insert(track.values.end(), numbers.begin(), numbers.end());
  };
  if (track.interpolation != Interpolation::Cubic) return append(value);
  // A missing in-tangent counts as zeros, and a missing out-tangent repeats the in-tangent. The
  // stored order is in, value, out, so the key [0, 5, 2] appends 2, 5, 2.
  const std::vector<float> in = key.size() > 2 ? ReadNumbers(key.At(2)) : std::vector<float>(value.size());
  append(in);
  append(value);
  append(key.size() > 3 ? ReadNumbers(key.At(3)) : in);
}

AnimationTrack ReadTrack(const Json& source) {
  RefuseUnknownMembers(source, {"path", "component", "property", "interpolation", "keys"});
  AnimationTrack track{.property = source.At("property").AsString()};
  if (const Json* path = source.Find("path")) track.path = path->AsString();
  if (const Json* component = source.Find("component")) track.component = component->AsString();
  // A bool in the first key makes Step the default; an interpolation given by name still replaces
  // it.
  if (source.At("keys").At(0).At(1).IsBool()) track.interpolation = Interpolation::Step;
  if (const Json* name = source.Find("interpolation")) track.interpolation = ReadInterpolation(name->AsString());
  for (const Json& key : source["keys"].AsArray()) ReadKey(key, track);
  track.Validate();
  return track;
}

}  // namespace

ClipData ReadClipSource(const Json& source) {
  RefuseUnknownMembers(source, {"loop", "tracks"});
  ClipData clip{.loop = source.Has("loop") && source["loop"].AsBool()};
  for (const Json& track : source.At("tracks").AsArray()) {
    try {
      clip.tracks.push_back(ReadTrack(track));
    } catch (const Error& error) {
      // The failed track was not pushed, so the size is its index: a fault in the third track is
      // reported as tracks[2].
      Fail("tracks[{}]: {}", clip.tracks.size(), error.what());
    }
  }
  return clip;
}

}  // namespace kelt
