#include "assets/protection/xxtea.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

constexpr size_t kAesKeySize = 32;
constexpr std::string_view kAesExemptions[] = {"scenecom", "effectcom", "common/action", "map19_com", "scenes/map"};

/// The message tells lengths only: keys never reach the log.
void CheckAesKeys(std::string_view key, std::string_view iv) {
  if (key.size() != kAesKeySize) {
    Fail("The settings AssetConst.CCBBKey and CCBpKey need {} characters; one has {}", kAesKeySize, key.size());
  }
  if (iv.size() != XXTea::ivLenght) Fail("An IV needs {} characters, not {}", XXTea::ivLenght, iv.size());
}

/// Eight bytes at a time, since whole bundles pass through here.
void XorInPlace(std::span<uint8_t> data, ByteSpan key) {
  std::vector<uint64_t> pattern(key.size());
  for (size_t i = 0; i < sizeof(uint64_t); ++i) {
    std::memcpy(reinterpret_cast<uint8_t*>(pattern.data()) + i * key.size(), key.data(), key.size());
  }
  const size_t period = pattern.size() * sizeof(uint64_t);
  uint8_t* next = data.data();
  for (size_t left = data.size() / period; left > 0; --left) {
    for (const uint64_t mask : pattern) {
      uint64_t word;
      std::memcpy(&word, next, sizeof word);
      word ^= mask;
      std::memcpy(next, &word, sizeof word);
      next += sizeof word;
    }
  }
  for (size_t i = 0; i < data.size() % period; ++i) next[i] ^= key[i % key.size()];
}

constexpr uint32_t kTeaDelta = 0x9E3779B9;
using TeaKey = std::array<uint32_t, 4>;

TeaKey ToTeaKey(ByteSpan key) {
  const XXTea::Words words = XXTea::ToUInt32Array(key, false);
  TeaKey result{};
  std::copy_n(words.begin(), std::min(words.size(), result.size()), result.begin());
  return result;
}

uint32_t TeaCycles(const XXTea::Words& words) { return static_cast<uint32_t>(6 + 52 / words.size()); }

/// What word `p` gains from its two neighbours in the cycle with this sum.
uint32_t TeaMix(const XXTea::Words& words, size_t p, uint32_t sum, const TeaKey& key) {
  const uint32_t y = words[(p + 1) % words.size()];
  const uint32_t z = words[(p + words.size() - 1) % words.size()];
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p ^ (sum >> 2)) & 3] ^ z));
}

}  // namespace

Bytes XXTea::EncryptXor(Bytes source, ByteSpan keyByte) {
  if (keyByte.empty()) Fail("Enciphering is on, but the setting GameConfig.xxTeaKeyStr is empty");
  XorInPlace(source, keyByte);
  return source;
}

bool XXTea::CheckNotAes(std::string_view subPath) {
  return std::ranges::any_of(kAesExemptions, [&](std::string_view part) { return text::Contains(subPath, part); });
}

Bytes XXTea::AESEncryptAABB(ByteSpan srcData, std::string_view key, std::string_view iv, std::string_view subPath) {
  if (CheckNotAes(subPath)) return ToBytes(srcData);
  CheckAesKeys(key, iv);
  return crypto::AesCbcEncrypt(srcData, AsBytes(key), AsBytes(iv));
}

Bytes XXTea::AESDecryptAABB(ByteSpan srcData, std::string_view key, std::string_view iv, std::string_view subPath) {
  if (CheckNotAes(subPath)) return ToBytes(srcData);
  CheckAesKeys(key, iv);
  return crypto::AesCbcDecrypt(srcData, AsBytes(key), AsBytes(iv));
}

Bytes XXTea::AESDecryptAABBByPath(ByteSpan srcData, const std::string& subPath, std::string_view strKey) {
  const std::string iv = GetAESSIvKeyBySubPath(subPath);
  if (iv.empty() && !CheckNotAes(subPath)) Fail("The IV map has no entry for \"{}\"", subPath);
  return AESDecryptAABB(srcData, strKey, iv, subPath);
}

Bytes XXTea::EncryptXorXX(ByteSpan source, std::string_view keyByteStr, std::string_view aesStrKey,
                          std::string_view ivKey) {
  return AESEncryptAABB(EncryptXor(ToBytes(source), AsBytes(keyByteStr)), aesStrKey, ivKey, {});
}

std::string XXTea::DecryptXor(ByteSpan source, std::string_view keyByteStr, std::string_view aesStrKey,
                              std::string_view ivKey) {
  return std::string(AsText(DecryptXor(AESDecryptAABB(source, aesStrKey, ivKey, {}), AsBytes(keyByteStr))));
}

Bytes XXTea::Encrypt(ByteSpan source, ByteSpan key) {
  if (source.empty()) return {};
  Words words = ToUInt32Array(source, true);
  const TeaKey teaKey = ToTeaKey(key);
  for (uint32_t cycle = 1; cycle <= TeaCycles(words); ++cycle) {
    for (size_t p = 0; p < words.size(); ++p) words[p] += TeaMix(words, p, cycle * kTeaDelta, teaKey);
  }
  return ToByteArray(words, false);
}

Bytes XXTea::Decrypt(ByteSpan source, ByteSpan key) {
  if (source.empty()) return {};
  if (source.size() < 8 || source.size() % 4 != 0) Fail("{} bytes cannot be XXTEA data", source.size());
  Words words = ToUInt32Array(source, false);
  const TeaKey teaKey = ToTeaKey(key);
  for (uint32_t cycle = TeaCycles(words); cycle > 0; --cycle) {
    for (size_t p = words.size(); p-- > 0;) words[p] -= TeaMix(words, p, cycle * kTeaDelta, teaKey);
  }
  return ToByteArray(words, true);
}

std::string XXTea::Encrypt(std::string_view source, std::string_view key) {
  return crypto::ToBase64(Encrypt(AsBytes(base64Encode(source)), AsBytes(key)));
}

std::string XXTea::Decrypt(std::string_view source, std::string_view key) {
  return base64Decode(AsText(Decrypt(crypto::FromBase64(source), AsBytes(key))));
}

std::string XXTea::base64Encode(std::string_view text) { return crypto::ToBase64(AsBytes(text)); }

std::string XXTea::base64Decode(std::string_view text) {
  try {
    return std::string(AsText(crypto::FromBase64(text)));
  } catch (const Error& error) {
    Fail("Error in base64Decode{}", error.what());
  }
}

XXTea::Words XXTea::ToUInt32Array(ByteSpan data, bool includeLength) {
  Words words((data.size() + 3) / 4);
  for (size_t i = 0; i < data.size(); ++i) words[i / 4] |= uint32_t{data[i]} << (i % 4 * 8);
  if (includeLength) words.push_back(static_cast<uint32_t>(data.size()));
  return words;
}

Bytes XXTea::ToByteArray(const Words& data, bool includeLength) {
  size_t size = data.size() * 4;
  if (includeLength) {
    if (data.empty() || (size_t{data.back()} + 3) / 4 != data.size() - 1) {
      Fail("The XXTEA data is damaged, or the key is wrong");
    }
    size = data.back();
  }
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(data[i / 4] >> (i % 4 * 8));
  return bytes;
}

}  // namespace kelt
