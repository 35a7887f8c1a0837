/*
 * Computes digests and checksums, runs AES, and turns binary data into text and back, with OpenSSL
 * and zlib doing the heavy work. Whole files go through one reading loop that feeds the same
 * digest and checksum code as data in memory, so both routes give equal results. Failures of the
 * cipher, the random source and the start of a digest pass through one status check, which throws.
 */
#include "platform/base/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <charconv>
#include <climits>
#include <memory>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace kelt::crypto {
namespace {

constexpr size_t kAesBlockSize = 16;
// A digit's position here is its six-bit value.
constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// OpenSSL would otherwise free its state at exit, beneath the workers and static objects that still use it.
[[maybe_unused]] const int kOutlastsExit = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);

// Success is exactly 1, so zero and negative results both count as failure.
void Check(int status, std::string_view failure) {
  if (status == 1) return;
  // The queue is shared with TLS, which would take a left-over entry for its own failure.
  ERR_clear_error();
  Fail("{}", failure);
}

// One buffer serves the whole file, so a consumer must finish with a block before it returns and
// must not keep the span. A read of zero bytes ends the loop, so an empty file yields no block.
template <class Consumer>
void ForEachBlock(std::string_view path, Consumer consume) {
  File file(path, File::Mode::Read);
  Bytes block(256 * 1024);
  while (const size_t count = file.Read(block)) consume(ByteSpan(block.data(), count));
}

// A running MD5: call Add as often as needed, then Finish once. Finishing closes the context, so
// further data needs a new object.
class Md5Digest {
 public:
  Md5Digest() { Check(EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr), "MD5 is not available"); }

  void Add(ByteSpan data) { EVP_DigestUpdate(context_.get(), data.data(), data.size()); }

  Bytes Finish() {
    Bytes digest(16);
    EVP_DigestFinal_ex(context_.get(), digest.data(), nullptr);
    return digest;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

// OpenSSL gets the key as a bare pointer and reads as many bytes as the cipher expects, so the
// length must be settled here.
const EVP_CIPHER* AesCbcFor(ByteSpan key) {
  if (key.size() == 16) return EVP_aes_128_cbc();
  if (key.size() == 24) return EVP_aes_192_cbc();
  if (key.size() == 32) return EVP_aes_256_cbc();
  Fail("An AES key has 16, 24 or 32 bytes, not {}", key.size());
}

Bytes AesCbc(ByteSpan input, ByteSpan key, ByteSpan iv, bool encrypt) {
  // The IV is also passed without its length, and a shorter one would be read past its end.
  if (iv.size() != kAesBlockSize) Fail("An AES IV has 16 bytes, not {}", iv.size());
  // OpenSSL counts in int. Leaving one block free keeps the output size within that range too.
  if (input.size() > INT_MAX - kAesBlockSize) Fail("{} bytes are too many for AES", input.size());
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  Check(EVP_CipherInit_ex(context.get(), AesCbcFor(key), nullptr, key.data(), iv.data(), encrypt),
        "AES is not available");
  // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32. One spare block covers the
  // worst case.
  Bytes output(input.size() + kAesBlockSize);
  int body = 0;
  int tail = 0;
  Check(EVP_CipherUpdate(context.get(), output.data(), &body, input.data(), input.size()), "AES failed");
  // Writes the final padded block or, when deciphering, checks and strips the padding. Only then
  // is the true length known, as body plus tail.
  Check(EVP_CipherFinal_ex(context.get(), output.data() + body, &tail),
        "Cannot decipher: the key is wrong or the data is damaged");
  output.resize(body + tail);
  return output;
}

}  // namespace

Bytes Md5(ByteSpan data) {
  Md5Digest digest;
  digest.Add(data);
  return digest.Finish();
}

std::string Md5Hex(ByteSpan data) { return ToHex(Md5(data)); }
std::string Md5Hex(std::string_view text) { return Md5Hex(AsBytes(text)); }

std::string Md5HexOfFile(std::string_view path) {
  Md5Digest digest;
  ForEachBlock(path, [&](ByteSpan block) { digest.Add(block); });
  return ToHex(digest.Finish());
}

// Given a null pointer, zlib would start afresh.
uint32_t Crc32(ByteSpan data, uint32_t soFar) {
  return data.empty() ? soFar : crc32_z(soFar, data.data(), data.size());
}

uint32_t Crc32OfFile(std::string_view path) {
  // Zero is the CRC of no data, so an empty file gives the same result as an empty span.
  uint32_t crc = 0;
  ForEachBlock(path, [&](ByteSpan block) { crc = Crc32(block, crc); });
  return crc;
}

Bytes AesCbcEncrypt(ByteSpan plain, ByteSpan key, ByteSpan iv) { return AesCbc(plain, key, iv, true); }
Bytes AesCbcDecrypt(ByteSpan cipher, ByteSpan key, ByteSpan iv) { return AesCbc(cipher, key, iv, false); }

Bytes RandomBytes(size_t count) {
  Bytes bytes(count);
  // This call takes a size_t count, where plain RAND_bytes takes an int.
  Check(RAND_bytes_ex(nullptr, bytes.data(), count, 0), "The system gives no random numbers");
  return bytes;
}

std::string ToBase64(ByteSpan data) {
  // Each started group of three bytes takes four digits: 4 bytes need (4 + 2) / 3 * 4 = 8. The
  // encoder also writes a closing zero, which lands on the string's own terminator.
  std::string text((data.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(reinterpret_cast<uint8_t*>(text.data()), data.data(), data.size());
  return text;
}

Bytes FromBase64(std::string_view text) {
  Bytes data;
  uint32_t bits = 0;
  size_t digits = 0;
  size_t padding = 0;
  for (const char character : text) {
    if (text::Contains(" \t\r\n", character)) continue;
    if (character == '=') {
      ++padding;
      continue;
    }
    const size_t value = kBase64Digits.find(character);
    if (value == kBase64Digits.npos || padding > 0) Fail("The text is not Base64: it holds a wrong character");
    // For "TWFu" the first two values are 19 and 22, and (19 << 6 | 22) >> 4 = 77, the first byte.
    // Older bits simply shift out at the top.
    bits = bits << 6 | value;
    // Every digit of a group but the first completes a byte.
    if (const size_t place = digits++ % 4; place > 0) data.push_back(static_cast<uint8_t>(bits >> (6 - 2 * place)));
  }
  // Padding counts towards the groups of four: "TQ==" passes, "TQ" does not, and empty text gives
  // empty data.
  if (padding > 2 || (digits + padding) % 4 != 0) Fail("The text is not Base64: its length is wrong");
  return data;
}

std::string ToHex(ByteSpan data) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : data) text += {kDigits[byte >> 4], kDigits[byte & 15]};
  return text;
}

Bytes FromHex(std::string_view text) {
  if (text.size() % 2 != 0) Fail("Hexadecimal data has an even number of digits, not {}", text.size());
  Bytes data(text.size() / 2);
  for (size_t i = 0; i < data.size(); ++i) {
    const char* pair = text.data() + 2 * i;
    // Parsing stops at the first character that is no digit, so the end pointer shows whether both
    // were used: "1g" stops after one. Either case is accepted.
    if (std::from_chars(pair, pair + 2, data[i], 16).ptr != pair + 2) Fail("The text is not hexadecimal");
  }
  return data;
}

}  // namespace kelt::crypto
