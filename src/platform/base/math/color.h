/*
 * Holds colours as four floats for arithmetic and as four bytes for storage, and converts between
 * the two. The float operators do not clamp, so sums may leave the range from 0 to 1 until From
 * brings them back.
 */
#pragma once

#include <cstdint>

#include "platform/base/math/scalar.h"

namespace kelt {

/// Channels run from 0 to 1. `Color{r, g, b}` is opaque.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Black() { return {0, 0, 0}; }
  static constexpr Color White() { return {1, 1, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
  static constexpr Color Red() { return {1, 0, 0}; }
  static constexpr Color Green() { return {0, 1, 0}; }
  static constexpr Color Blue() { return {0, 0, 1}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // Alpha takes part like the other channels: two opaque colours add up to an alpha of 2.
  constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
  constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
  constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  bool operator==(const Color&) const = default;
};

/// A colour of four bytes, as pixels and vertices hold it.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  static constexpr Color32 From(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Color32&) const = default;

 private:
  // The test for v > 0 also sends NaN to 0, as casting it would be undefined. Adding 0.5 rounds to
  // nearest: 0.5 becomes 127.5 + 0.5 = 128.
  static constexpr uint8_t Channel(float v) { return v > 0 ? static_cast<uint8_t>(Clamp01(v) * 255 + 0.5f) : 0; }
};

}  // namespace kelt
