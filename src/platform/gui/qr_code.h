#pragma once

#include <string_view>
#include <vector>

#include "platform/base/math/color.h"

namespace kelt {

/// The pixels of a QR code of the UTF-8 text, black on white, bottom row first as a texture takes them. The code has a
/// margin of `margin` modules, is scaled by the greatest whole factor that fits, and is centred. Throws when the text
/// is empty or too long, or the picture too small.
std::vector<Color32> DrawQrCode(std::string_view text, int width, int height, int margin = 1);

}  // namespace kelt
