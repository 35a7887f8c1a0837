#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/base/bytes.h"

// The codecs as packages use them, on any thread. Every failure throws, and an output file is replaced whole.

namespace kelt {

/// Hears how far the LZMA coder has come.
class CodeProgress {
 public:
  using ProgressDelegate = std::function<void(int64_t fileSize, int64_t processSize)>;

  explicit CodeProgress(ProgressDelegate callback) : m_ProgressDelegate(std::move(callback)) {}
  virtual ~CodeProgress() = default;

  /// The coder's own report.
  virtual void SetProgress(int64_t /*inSize*/, int64_t /*outSize*/) {}
  void SetProgressPercent(int64_t fileSize, int64_t processSize) const {
    if (m_ProgressDelegate) m_ProgressDelegate(fileSize, processSize);
  }

  ProgressDelegate m_ProgressDelegate;
};

/// A container of five property bytes, the plain size as a little-endian int32, and the stream without an end marker.
class LZMAHelper {
 public:
  static Bytes Compress(ByteSpan inData);
  static Bytes Compress(std::string_view inpath);
  /// Returns the input's length.
  static int64_t Compress(std::string_view inpath, std::string_view outpath, CodeProgress* progress = nullptr);

  /// Exactly `sourcesSize` bytes, padded with zeros.
  static Bytes DeCompress(ByteSpan inData, int sourcesSize);
  static void DeCompress(ByteSpan inData, std::string_view outpath);
  static void DeCompress(std::string_view inpath, std::string_view outpath, CodeProgress* progress = nullptr);
};

/// A bare block. A size of 0 stands for whatever the block decodes to; with any other, the block must decode to that.
class LZ4Helper {
 public:
  static Bytes Compress(ByteSpan bs);
  /// Returns the input's length.
  static int Compress(std::string_view inpath, std::string_view outpath);

  static Bytes DeCompress(ByteSpan bs, int decompressedSize);
  /// Fills the start of a buffer that the caller reuses.
  static void DeCompress(ByteSpan bs, int decompressedSize, std::span<uint8_t> decompressedBuffer);
  static void DeCompress(std::string_view inpath, std::string_view outpath, int deSize = 0);
};

class GZIPHelper {
 public:
  static Bytes Compress(ByteSpan inData);
  static Bytes Compress(std::string_view inpath);
  /// Returns the input's length.
  static int64_t Compress(std::string_view inpath, std::string_view outpath);

  /// Exactly `sourcesSize` bytes, padded with zeros.
  static Bytes DeCompress(ByteSpan inData, int sourcesSize);
  static void DeCompress(ByteSpan inData, std::string_view outpath);
  static void DeCompress(std::string_view inpath, std::string_view outpath);
};

}  // namespace kelt
