#pragma once

#include <zbar.h>

#include "platform/gfx/textures/image.h"

namespace kelt::test {

/// What a scanner that is not ours reads in the picture. Link zbar to use it.
inline std::string ScanQrCode(const Image& picture) {
  Bytes grey;
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) grey.push_back(picture.At(x, y).r);
  }
  zbar::Image image(picture.width, picture.height, "Y800", grey.data(), grey.size());
  zbar::ImageScanner scanner;
  scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
  return scanner.scan(image) == 1 ? image.symbol_begin()->get_data() : "unreadable";
}

}  // namespace kelt::test
