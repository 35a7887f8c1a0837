#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"

/// Digests, ciphers and the text forms of binary data. Malformed input throws an Error.
namespace kelt::crypto {

Bytes Md5(ByteSpan data);
/// 32 lower-case digits.
std::string Md5Hex(ByteSpan data);
std::string Md5Hex(std::string_view text);
std::string Md5HexOfFile(std::string_view path);

/// The CRC-32 of zip and PNG. To go on over further data, pass the result so far.
uint32_t Crc32(ByteSpan data, uint32_t soFar = 0);
uint32_t Crc32OfFile(std::string_view path);

/// AES in CBC mode with PKCS#7 padding. The key has 16, 24 or 32 bytes, and the IV 16.
Bytes AesCbcEncrypt(ByteSpan plain, ByteSpan key, ByteSpan iv);
Bytes AesCbcDecrypt(ByteSpan cipher, ByteSpan key, ByteSpan iv);

/// Fit for keys.
Bytes RandomBytes(size_t count);

std::string ToBase64(ByteSpan data);
/// Skips white space, and requires the padding.
Bytes FromBase64(std::string_view text);

/// Lower case.
std::string ToHex(ByteSpan data);
Bytes FromHex(std::string_view text);

}  // namespace kelt::crypto
