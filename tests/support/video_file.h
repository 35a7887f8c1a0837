#pragma once

#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/math/color.h"

namespace kelt::test {

/// An MP4 file of 50 by 48 pixels that shows each colour for a quarter of a second, above a black bar of 16 pixels. Its
/// sound is a tone of 400 Hz.
Bytes VideoFile(const std::vector<Color>& colors);

}  // namespace kelt::test
