/*
 * Evaluates keyed tracks, checks them, and converts clips to and from bytes. `Evaluate` finds the
 * keys around a time and holds, interpolates straight or follows a cubic curve between them. It
 * relies on the rules that `Validate` enforces and does not check them again, so `Encode` and
 * `Decode` both validate each track they handle.
 */
#include "platform/animation/clip_data.h"

#include <algorithm>
#include <cmath>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/error.h"
#include "platform/base/math/quaternion.h"

namespace kelt {
namespace {

constexpr uint8_t kClipVersion = 1;

// The order is that of the stored data, as the part serves as an offset within a cubic key.
enum KeyPart { kInTangent, kValue, kOutTangent };

TrackValue ReadKey(const AnimationTrack& track, size_t key, KeyPart part = kValue) {
  // For a cubic track of width 3, the value of key 2 is at index 2 * 3 + 1 = 7, so its numbers
  // start at 21.
  const size_t index = track.interpolation == Interpolation::Cubic ? key * 3 + part : key;
  TrackValue value{};
  std::copy_n(&track.values[index * track.width], track.width, value.begin());
  return value;
}

TrackValue Hermite(const AnimationTrack& track, size_t key, float t) {
  // Tangents are per second while `t` runs from 0 to 1, so they are scaled by the seconds between
  // the keys.
  const float span = track.times[key + 1] - track.times[key];
  const TrackValue from = ReadKey(track, key), to = ReadKey(track, key + 1);
  const TrackValue leaving = ReadKey(track, key, kOutTangent), arriving = ReadKey(track, key + 1, kInTangent);
  const float rest = 1 - t;
  TrackValue value{};
  for (int i = 0; i < track.width; ++i) {
    // The tangents' share, which is 0 at both keys. With a span of 2, `t` 0.5, leaving 1 and
    // arriving 0, it is 2 * 0.5 * 0.5 * 0.5 = 0.25.
    const float bend = span * t * rest * (rest * leaving[i] - t * arriving[i]);
    value[i] = LerpUnclamped(from[i], to[i], t * t * (3 - 2 * t)) + bend;
  }
  return value;
}

TrackValue Straight(const AnimationTrack& track, size_t key, float t) {
  TrackValue value = ReadKey(track, key);
  const TrackValue to = ReadKey(track, key + 1);
  // Mixing each number on its own would not keep a quaternion at unit length.
  if (track.isRotation()) {
    return std::bit_cast<TrackValue>(
        Quaternion::Slerp(std::bit_cast<Quaternion>(value), std::bit_cast<Quaternion>(to), t));
  }
  for (int i = 0; i < track.width; ++i) value[i] = LerpUnclamped(value[i], to[i], t);
  return value;
}

void WriteFloats(ByteWriter& writer, const std::vector<float>& numbers) {
  writer.Write<uint32_t>(static_cast<uint32_t>(numbers.size()));
  for (const float number : numbers) writer.Write<float>(number);
}

std::vector<float> ReadFloats(ByteReader& reader) {
  std::vector<float> numbers(reader.ReadCount(sizeof(float)));
  for (float& number : numbers) number = reader.Read<float>();
  return numbers;
}

}  // namespace

TrackValue AnimationTrack::Evaluate(float time) const {
  // The first key later than `time`. With times 0, 1, 1, 2 and time 1 this is 3, so the later of
  // two equal keys counts and the division below never has a zero span.
  const size_t next = std::upper_bound(times.begin(), times.end(), time) - times.begin();
  if (next == 0) return ReadKey(*this, 0);
  const size_t key = next - 1;
  // Past the last key there is no next one to read, so this must return first.
  if (next == times.size() || interpolation == Interpolation::Step) return ReadKey(*this, key);
  const float t = (time - times[key]) / (times[next] - times[key]);
  return interpolation == Interpolation::Cubic ? Hermite(*this, key, t) : Straight(*this, key, t);
}

void AnimationTrack::Validate() const {
  const auto require = [&](bool holds, std::string_view problem) {
    if (!holds) Fail("The track {}.{} of \"{}\" {}", component, property, path, problem);
  };
  const auto finite = [](float number) { return std::isfinite(number); };
  const size_t parts = interpolation == Interpolation::Cubic ? 3 : 1;
  require(interpolation <= Interpolation::Cubic, "has an unknown interpolation");
  require(!times.empty(), "has no keys");
  require(width >= 1 && width <= 4, "needs values of 1 to 4 numbers");
  // Two cubic keys of width 3 need 2 * 3 * 3 = 18 numbers.
  require(values.size() == times.size() * parts * width, "has values that do not match its keys");
  // Tested before the order, since comparisons with NaN would make the sort check meaningless.
  require(std::ranges::all_of(times, finite) && std::ranges::all_of(values, finite), "has a number that is not finite");
  require(times.front() >= 0 && std::ranges::is_sorted(times), "has times that do not rise from 0");
}

float ClipData::length() const {
  float length = 0;
  for (const AnimationTrack& track : tracks) {
    // `AnimationClip` asks for the length before it validates, so a track without keys must be
    // skipped here.
    if (!track.times.empty()) length = std::max(length, track.times.back());
  }
  return length;
}

Bytes ClipData::Encode() const {
  ByteWriter writer;
  writer.Write<uint8_t>(kClipVersion);
  writer.Write<bool>(loop);
  writer.Write<uint32_t>(static_cast<uint32_t>(tracks.size()));
  for (const AnimationTrack& track : tracks) {
    // Runs before the width is narrowed to a byte, so only 1 to 4 gets written.
    track.Validate();
    writer.WriteString(track.path);
    writer.WriteString(track.component);
    writer.WriteString(track.property);
    writer.Write<uint8_t>(static_cast<uint8_t>(track.interpolation));
    writer.Write<uint8_t>(static_cast<uint8_t>(track.width));
    WriteFloats(writer, track.times);
    WriteFloats(writer, track.values);
  }
  return writer.Take();
}

// Reads the fields in exactly the order in which `Encode` writes them; the two must change
// together, along with the version.
ClipData ClipData::Decode(ByteSpan bytes) {
  ByteReader reader(bytes);
  if (const int version = reader.Read<uint8_t>(); version != kClipVersion) Fail("Unknown clip version {}", version);
  ClipData clip{.loop = reader.Read<bool>()};
  for (size_t left = reader.ReadCount(); left > 0; --left) {
    AnimationTrack& track = clip.tracks.emplace_back();
    track.path = reader.ReadString();
    track.component = reader.ReadString();
    track.property = reader.ReadString();
    // Any byte can arrive here; `Validate` below rejects those beyond `Cubic`.
    track.interpolation = static_cast<Interpolation>(reader.Read<uint8_t>());
    track.width = reader.Read<uint8_t>();
    track.times = ReadFloats(reader);
    track.values = ReadFloats(reader);
    track.Validate();
  }
  return clip;
}

}  // namespace kelt
