#pragma once

#include <cstdint>

namespace kelt {

enum class BlendFactor : uint8_t {
  Zero,
  One,
  SrcColor,
  OneMinusSrcColor,
  SrcAlpha,
  OneMinusSrcAlpha,
  DstColor,
  OneMinusDstColor,
  DstAlpha,
  OneMinusDstAlpha,
};

enum class DepthTest : uint8_t { Never, Less, Equal, LEqual, Greater, NotEqual, GEqual, Always };
enum class CullMode : uint8_t { Off, Front, Back };

struct BlendFunction {
  BlendFactor source = BlendFactor::One;
  BlendFactor destination = BlendFactor::Zero;

  bool operator==(const BlendFunction&) const = default;
};

/// How a pass's fragments meet the target.
struct RenderState {
  BlendFunction colorBlend;
  BlendFunction alphaBlend;
  DepthTest depthTest = DepthTest::LEqual;
  bool depthWrite = true;
  CullMode cull = CullMode::Back;
  /// Bits for red, green, blue and alpha, from the lowest.
  uint8_t colorMask = 0xf;
  float offsetFactor = 0;
  float offsetUnits = 0;

  bool operator==(const RenderState&) const = default;
};

}  // namespace kelt
