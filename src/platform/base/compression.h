#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "platform/base/bytes.h"

/// The codecs, on any thread. Decoding throws an Error for damaged or truncated data, and for output beyond its limit.
/// Bytes after the end of a zlib, gzip or LZMA stream are ignored.
namespace kelt::compression {

inline constexpr size_t kDefaultLimit = size_t{1} << 31;

/// Levels run from 1 (fast) to 9 (small).
Bytes ZlibCompress(ByteSpan data, int level = 6);
Bytes ZlibDecompress(ByteSpan data, size_t limit = kDefaultLimit);
Bytes GzipCompress(ByteSpan data, int level = 9);
Bytes GzipDecompress(ByteSpan data, size_t limit = kDefaultLimit);

/// A bare LZ4 block, which does not record its size.
Bytes Lz4Compress(ByteSpan data);
Bytes Lz4Decompress(ByteSpan block, size_t limit = kDefaultLimit);
/// For a block whose size the caller knows: room for `limit` bytes, or for as many as the block can stand for if that
/// is fewer, is made at once.
Bytes Lz4DecompressUpTo(ByteSpan block, size_t limit);
/// Returns how much of `output` was filled.
size_t Lz4DecompressInto(ByteSpan block, std::span<uint8_t> output);

/// The lc/lp/pb byte, then the dictionary size.
using LzmaProperties = std::array<uint8_t, 5>;

/// A bare LZMA stream without an end marker: whoever stores it keeps the properties and the size.
struct LzmaStream {
  LzmaProperties properties;
  Bytes data;
};

/// Told how many bytes have gone in and come out so far.
using Progress = std::function<void(int64_t in, int64_t out)>;

LzmaStream LzmaCompress(ByteSpan data, const Progress& progress = {});
/// Decodes exactly `size` bytes. Memory grows with the real output, so a false size costs nothing.
Bytes LzmaDecompress(const LzmaProperties& properties, ByteSpan data, size_t size, const Progress& progress = {});

}  // namespace kelt::compression
