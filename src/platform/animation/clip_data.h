#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"

namespace kelt {

enum class Interpolation : uint8_t { Step, Linear, Cubic };

/// A track's value at one moment. Numbers beyond the track's width are 0.
using TrackValue = std::array<float, 4>;

/// The keys of one animated value.
struct AnimationTrack {
  /// The object, as names joined by "/" from the object that plays the clip; empty for that object itself.
  std::string path;
  /// A described component class, and a field or property of it. A transform has "localPosition", "localRotation"
  /// (x, y, z, w), "localEulerAngles" and "localScale"; the class "SceneObject" has "active".
  std::string component = "Transform";
  std::string property;
  Interpolation interpolation = Interpolation::Linear;
  /// The numbers in one value, from 1 to 4.
  int width = 1;
  /// Seconds, never falling.
  std::vector<float> times;
  /// For each key its value; for a cubic track its in-tangent, value and out-tangent, the tangents in units per second.
  std::vector<float> values;

  /// Whether the values are quaternions, which are interpolated along the shorter arc.
  bool isRotation() const { return width == 4 && property == "localRotation"; }
  /// Holds the first and last values outside the keys.
  TrackValue Evaluate(float time) const;
  /// Throws an Error that names the track when its keys do not fit together.
  void Validate() const;
};

/// The content of an animation clip, and its form in a bundle.
struct ClipData {
  /// The format to emit `Encode()` as.
  static constexpr std::string_view kFormat = "clip";

  std::vector<AnimationTrack> tracks;
  bool loop = false;

  /// The time of the last key.
  float length() const;

  /// Both throw for an invalid track.
  Bytes Encode() const;
  static ClipData Decode(ByteSpan bytes);
};

}  // namespace kelt
