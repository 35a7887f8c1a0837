/*
 * Encodes text as a QR code and draws it centred on a white picture, in whole pixels per module.
 */
#include "platform/gui/qr_code.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

#include "platform/base/error.h"
#include "platform/gfx/textures/image.h"

namespace kelt {

std::vector<Color32> DrawQrCode(std::string_view text, int width, int height, int margin) {
  if (text.empty()) Fail("a QR code needs a text");
  const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeData(static_cast<int>(text.size()), AsBytes(text).data(), /*version=*/0, QR_ECLEVEL_L), QRcode_free);
  if (!code) Fail("{} bytes are too many for a QR code", text.size());

  Image picture = Image::Filled(width, height, {255, 255, 255});
  const int modules = code->width + 2 * Clamp(margin, 0, Image::kMaxSide);
  // Rounds down to keep modules square and equal: 21 modules with a margin of 4 make 29, so 256
  // pixels give a scale of 8.
  const int scale = std::min(width, height) / modules;
  if (scale == 0) Fail("this QR code needs {0} by {0} pixels, not {1} by {2}", modules, width, height);

  const int side = code->width * scale;
  const int left = (width - side) / 2;
  // The code's first row goes to the highest y, and later rows go down from there.
  const int top = height - 1 - (height - side) / 2;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // The lowest bit of a module's byte tells whether it is dark.
      if (code->data[y / scale * code->width + x / scale] & 1) picture.At(left + x, top - y) = {0, 0, 0};
    }
  }
  return std::move(picture.pixels);
}

}  // namespace kelt
