#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "platform/base/math/geometry.h"
#include "platform/gfx/textures/image.h"

// Reading pictures: `EXPECT_THAT(ColorAt(Screen::Capture(), {10, 20}), IsColor(Color::Red()))`. Positions are pixels
// from the lower left, as `Camera::WorldToScreenPoint` gives them.

namespace kelt::test {

/// Rasterisers round differently, so colours are compared to within this much in each channel.
inline constexpr float kColorTolerance = 0.02f;

/// Throws outside the picture.
Color ColorAt(const Image& image, Vector2 position);

/// Compares red, green and blue.
testing::Matcher<Color> IsColor(Color expected, float tolerance = kColorTolerance);

int CountPixels(const Image& image, Color color, float tolerance = kColorTolerance);
/// The smallest rectangle around the pixels of that colour; none when there are none.
std::optional<Rect> FindPixels(const Image& image, Color color, float tolerance = kColorTolerance);
/// The pixels that differ between two pictures of one size.
int CountDifferences(const Image& a, const Image& b, float tolerance = kColorTolerance);

/// Writes the picture to `$KELT_PICTURES/<test>.<label>.png` for a person to look at, when that variable is set.
Image Keep(Image image, const std::string& label = "picture");

}  // namespace kelt::test
