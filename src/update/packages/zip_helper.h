#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"

namespace kelt {

/// ZIP archives, on any thread. Every failure throws, and an output file is replaced whole.
class ZIPHelper {
 public:
  // One file as an archive with the single entry "___".
  static Bytes Compress(ByteSpan inData);
  static Bytes Compress(std::string_view inpath);
  /// Returns the input's length.
  static int64_t Compress(std::string_view inpath, std::string_view outpath);

  // The first entry of any archive.
  /// Exactly `sourcesSize` bytes, padded with zeros.
  static Bytes DeCompress(ByteSpan inData, int sourcesSize);
  static void DeCompress(ByteSpan inData, std::string_view outpath);
  static void DeCompress(std::string_view inpath, std::string_view outpath);

  /// An entry is named by its file's path after `dir`, so it begins with "/" unless `dir` ends with one.
  static void ZipCompress(const std::string& dir, const std::string& toFileName, const std::string& searchPattern,
                          int CompressionLevel);
  static void ZipCompress(const std::string& dir, const std::vector<std::string>& files, const std::string& toFileName,
                          int CompressionLevel);
  /// Takes such a leading "/" as the start of `targetPath`.
  static void ZipDecompress(const std::string& zipFile, const std::string& targetPath);
};

}  // namespace kelt
