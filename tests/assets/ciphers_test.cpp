#include <gmock/gmock.h>

#include "assets/asset_const.h"
#include "assets/protection/xxtea.h"
#include "platform/base/crypto.h"
#include "platform/base/error.h"

namespace kelt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Key;

TEST(Ciphers, XorRepeatsItsKeyAndRefusesAnEmptyOne) {
  const std::string key = "0123456789";
  const Bytes mixed = XXTea::EncryptXor(Bytes(175, 0xFF), AsBytes(key));
  for (size_t i = 0; i < mixed.size(); ++i) ASSERT_EQ(mixed[i], 0xFF ^ key[i % 10]) << i;
  EXPECT_THROW(XXTea::EncryptXor(Bytes(1), {}), Error);
}

TEST(Ciphers, XxteaMatchesAKnownAnswerAndRoundTrips) {
  EXPECT_EQ(crypto::ToBase64(XXTea::Encrypt(AsBytes("Hello World! 你好，中国！"), AsBytes("1234567890"))),
            "QncB1C0rHQoZ1eRiPM4dsZtRi9pNrp7sqvX76cFXvrrIHXL6");
  for (size_t size = 0; size < 20; ++size) {
    const Bytes plain = crypto::RandomBytes(size);
    EXPECT_EQ(XXTea::Decrypt(XXTea::Encrypt(plain, AsBytes("sixteen bytes ok, and more")), AsBytes("sixteen bytes ok")),
              plain);
  }
  EXPECT_EQ(XXTea::Decrypt(XXTea::Encrypt("http://host/", "key"), "key"), "http://host/");
  EXPECT_EQ(XXTea::Decrypt(XXTea::Encrypt("", "key"), "key"), "");
}

TEST(Ciphers, XxteaRefusesWhatItDidNotEncipher) {
  EXPECT_THROW(XXTea::Decrypt(XXTea::Encrypt("http://host/", "key"), "other"), Error);
  for (const char* text : {"http://host/", "AAAA", "AAAAAA==", "AAAAAAAAAAA="}) {
    EXPECT_THROW(XXTea::Decrypt(text, "key"), Error) << text;
  }
}

TEST(Ciphers, MarkersComeBackWhateverSurroundsThem) {
  const std::string padding(20, '.');
  const std::string cases[] = {
      "archive:/PAK-0123456789/PAK-0123456789",
      // The second marker reaches into what was written over the first.
      "PAK-archive:/PAK-0123456789",
      "PAK-PAK-PAK-" + padding,
      "PAK-01234 then at the very end: archive:/PAK-",
      "PAK-01234 then no text: PAK-\xFF\xFE" + padding,
      "PAK-01234 then the separator: PAK-_B_" + padding,
  };
  for (const std::string& plain : cases) {
    const Bytes scrambled = XXTea::EncrypCAB("key", ToBytes(plain));
    EXPECT_NE(AsText(scrambled), plain);
    EXPECT_EQ(scrambled.size(), plain.size());
    XXTea::cabMapFileDic = XXTea::recordCABDic;
    EXPECT_EQ(AsText(XXTea::DecrypCAB("key", scrambled)), plain);
    EXPECT_EQ(XXTea::DecrypCAB("other", scrambled), scrambled);
  }
  EXPECT_THAT(XXTea::Replace(AsBytes("aab ab."), AsBytes("ab"), AsBytes("XYZ")), ElementsAre(Key(4)));
}

TEST(Ciphers, MarkerRecordsAreChecked) {
  XXTea::cabMapFileDic["key"] = {"2_B_XX_B_ab"};
  EXPECT_EQ(AsText(XXTea::DecrypCAB("key", ToBytes("..XX"))), "..ab");
  for (const char* record : {"3_B_XX_B_ab", "-1_B_XX_B_ab", "9223372036854775807_B_XX_B_ab", "x_B_XX_B_ab", "2_B_XX"}) {
    XXTea::cabMapFileDic["key"] = {record};
    EXPECT_THROW(XXTea::DecrypCAB("key", ToBytes("..XX")), Error) << record;
  }
}

}  // namespace
}  // namespace kelt::test
