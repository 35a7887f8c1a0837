#include "platform/gui/qr_code.h"

#include <gtest/gtest.h>
#include <zbar.h>

#include "platform/base/error.h"
#include "support/pixels.h"

namespace kelt::test {
namespace {

std::string Scan(const Image& picture) {
  Bytes grey;
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) grey.push_back(picture.At(x, y).r);
  }
  zbar::Image image(picture.width, picture.height, "Y800", grey.data(), grey.size());
  zbar::ImageScanner scanner;
  scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
  return scanner.scan(image) == 1 ? image.symbol_begin()->get_data() : "unreadable";
}

TEST(QrCode, IsReadByAScanner) {
  const std::string text = "https://example.com/邀请?id=42";
  EXPECT_EQ(Scan({256, 200, DrawQrCode(text, 256, 200)}), text);
}

TEST(QrCode, StandsUprightWithinItsMargin) {
  // 21 modules and the margin, at 4 pixels each. Only the lower right corner has no finder pattern.
  const Image picture = {92, 92, DrawQrCode("kelt", 92, 92)};
  EXPECT_EQ(FindPixels(picture, Color::Black()), (Rect{4, 4, 84, 84}));
  for (int along = 0; along < 28; ++along) EXPECT_EQ(picture.At(87 - along, 87).r, 0);
}

TEST(QrCode, RefusesWhatCannotBeDrawn) {
  EXPECT_THROW(DrawQrCode("", 100, 100), Error);
  EXPECT_THROW(DrawQrCode(std::string(4000, 'x'), 500, 500), Error);
  EXPECT_THROW(DrawQrCode("kelt", 20, 20), Error);
  EXPECT_THROW(DrawQrCode("kelt", -1, 100), Error);
}

}  // namespace
}  // namespace kelt::test
