#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/ordered_map.h"

namespace kelt {

/// The ciphers of protected builds, and the two tables that they need: an IV for each file, and the bytes that were
/// written over each bundle's markers. A bad key and damaged data throw. Main thread only.
///
/// A sub-path is a bundle's key, or the bare name of a text file.
class XXTea {
 public:
  using Records = std::vector<std::string>;
  using Words = std::vector<uint32_t>;

  static constexpr int ivLenght = 16;

  /// XOR with the repeated key, which is its own inverse.
  static Bytes EncryptXor(Bytes source, ByteSpan keyByte);
  static Bytes DecryptXor(Bytes source, ByteSpan keyByte) { return EncryptXor(std::move(source), keyByte); }

  /// AES-256 in CBC mode. The data of an exempt sub-path comes back as it is.
  static Bytes AESEncryptAABB(ByteSpan srcData, std::string_view key, std::string_view iv, std::string_view subPath);
  static Bytes AESDecryptAABB(ByteSpan srcData, std::string_view key, std::string_view iv, std::string_view subPath);
  static Bytes AESDecryptAABBByPath(ByteSpan srcData, const std::string& subPath, std::string_view strKey);
  /// The large bundles of maps and shared effects are exempt.
  static bool CheckNotAes(std::string_view subPath);

  /// The cipher of text files: XOR, then AES.
  static Bytes EncryptXorXX(ByteSpan source, std::string_view keyByteStr, std::string_view aesStrKey,
                            std::string_view ivKey);
  static std::string DecryptXor(ByteSpan source, std::string_view keyByteStr, std::string_view aesStrKey,
                                std::string_view ivKey);

  /// XXTEA, with the byte count as the last word. Empty data stays empty.
  static Bytes Encrypt(ByteSpan source, ByteSpan key);
  static Bytes Decrypt(ByteSpan source, ByteSpan key);
  /// For short texts such as addresses: Base64, XXTEA, and Base64 again.
  static std::string Encrypt(std::string_view source, std::string_view key);
  static std::string Decrypt(std::string_view source, std::string_view key);
  static std::string base64Encode(std::string_view text);
  static std::string base64Decode(std::string_view text);
  static Words ToUInt32Array(ByteSpan data, bool includeLength);
  static Bytes ToByteArray(const Words& data, bool includeLength);

  // The IV map.

  /// Loads the packaged map. One that cannot be read is a logged error.
  static void InitAESSMapFile();
  /// Empty when the map has none.
  static std::string GetAESSIvKeyBySubPath(const std::string& subPath);
  /// The IV of the map's own file.
  static std::string GetaesIvKey();

  /// A build calls these in order. It goes on from a plain map in the download cache, if there is one.
  static void StartAESS();
  /// The sub-path's IV, which is drawn when it has none yet.
  static std::string GetRandomIvKey(const std::string& subPath);
  static void EnAESS(const std::string& subPath, std::string iv);
  static void AfterAESS();
  /// Enciphers the saved map into the package folder, and to the given path under its re-skinned name.
  static void WirteAessMapFileToStreaming(const std::string& projectDataPathTmp);

  static inline OrderedMap<std::string, std::string> aessMapDic;

  // The markers. A record is "offset_B_replacement_B_former text".

  static Bytes DecrypCAB(const std::string& subPath, Bytes source);
  static Records GetCABReplaceList(const std::string& subPath);
  static void GetCABReplaceMapFile();

  /// A build calls these three in order.
  static void InitCABReplaceList();
  static Bytes EncrypCAB(const std::string& subPath, Bytes source);
  static void AfterCABReplaceList();

  /// Writes `strReplace` at `index`. With an index of -1, writes it over every `strKeySrc` and records that.
  static Bytes CABReplace(Bytes bytes, std::string_view strKeySrc, std::string_view strReplace, int64_t index,
                          const std::string& subPath);
  /// The offsets of `oldValue`, each with the text that `newValue` would cover there. Leaves out a match where that
  /// runs past the end, or could not be stored in a record.
  static std::map<size_t, std::string> Replace(ByteSpan sourceByteArray, ByteSpan oldValue, ByteSpan newValue);

  /// As the client read them, and as the build made them.
  static inline OrderedMap<std::string, Records> cabMapFileDic;
  static inline OrderedMap<std::string, Records> recordCABDic;

 private:
  static inline std::string aesMapIvKet;
};

}  // namespace kelt
