#include "platform/gui/qr_code.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "support/pixels.h"
#include "support/qr_scanner.h"

namespace kelt::test {
namespace {

TEST(QrCode, IsReadByAScanner) {
  const std::string text = "https://example.com/邀请?id=42";
  EXPECT_EQ(ScanQrCode({256, 200, DrawQrCode(text, 256, 200)}), text);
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
