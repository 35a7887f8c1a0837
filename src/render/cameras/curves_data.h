#pragma once

#include <string>

#include "platform/base/math/curve.h"

namespace kelt {

/// What a set of camera curves moves.
enum class CurvesType {
  Rect,         ///< the viewport's origin, by an x and a y curve
  Transform,    ///< the camera along its own x and y axes
  FieldOfView,  ///< one curve, in degrees on top of a base value
};

/// A curve together with the text in which scripts exchange it: a JSON array of `OutPutData` records.
class CurvesData {
 public:
  /// One key: its time in seconds, its value and its slopes.
  struct OutPutData {
    double X = 0;
    double Y = 0;
    double InTangent = 0;
    double OutTangent = 0;
  };

  Curve curve;
  /// Scripts write this; `Output` rewrites it.
  std::string outPutData;
  /// The text that was last applied or written.
  std::string curData;

  /// Makes the curve from `outPutData` when that is new. A malformed text is a warning and changes nothing.
  void Input();
  void Output();
  void Refresh();
  void SetJsonData(std::string json);

  /// The time of the last key; 0 without keys.
  float endTime() const { return curve.keys().empty() ? 0 : curve.keys().back().time; }
};

}  // namespace kelt
