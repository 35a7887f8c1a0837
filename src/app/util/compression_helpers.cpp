/*
 * Packs and unpacks byte blocks and whole files in three formats, around the codecs of the
 * compression namespace. The path overloads load the whole input, run the same coding as the byte
 * overloads and write the result last, so a coding that throws leaves the output file as it was.
 * Sizes pass between int, int64_t and size_t through StoredSize and CheckedSize, which throw on a
 * value that does not fit.
 */
#include "app/util/compression_helpers.h"

#include <algorithm>
#include <limits>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/compression.h"
#include "platform/base/error.h"
#include "platform/base/files.h"

namespace kelt {
namespace {

// The LZMA container and the callers of LZ4 keep sizes as int32.
int StoredSize(int64_t size) {
  if (size > std::numeric_limits<int>::max()) Fail("{} bytes are too many to compress: the limit is 2 GiB", size);
  return static_cast<int>(size);
}

Bytes ReadInput(std::string_view path) {
  // The size is checked before the read, so a file over the limit fails without being loaded.
  StoredSize(files::Size(path));
  return files::ReadBytes(path);
}

size_t CheckedSize(int size) {
  if (size < 0) Fail("{} is no size", size);
  return static_cast<size_t>(size);
}

Bytes Padded(Bytes data, size_t size) {
  // The bytes that resize adds are zeros: 3 bytes brought to 5 gain two of them. Longer data would
  // be cut.
  data.resize(size);
  return data;
}

compression::Progress Reporter(CodeProgress* progress) {
  if (!progress) return {};
  // The pointer is borrowed, so the object must outlive the coding. Reports reach the virtual
  // SetProgress, whose base version does nothing; the stored delegate hears of them only if an
  // override calls SetProgressPercent.
  return [progress](int64_t in, int64_t out) { progress->SetProgress(in, out); };
}

Bytes PackLzma(ByteSpan data, CodeProgress* progress) {
  const int size = StoredSize(static_cast<int64_t>(data.size()));
  const compression::LzmaStream stream = compression::LzmaCompress(data, Reporter(progress));
  ByteWriter container;
  container.WriteBytes(stream.properties);
  // UnpackLzma reads the parts back in this order: properties at 0, size at 5, stream from 9.
  container.Write<int32_t>(size);
  container.WriteBytes(stream.data);
  return container.Take();
}

Bytes UnpackLzma(ByteSpan container, CodeProgress* progress, size_t limit = compression::kDefaultLimit) {
  ByteReader reader(container);
  compression::LzmaProperties properties;
  std::ranges::copy(reader.ReadSpan(properties.size()), properties.begin());
  const size_t size = CheckedSize(reader.Read<int32_t>());
  // The stored size is compared before decoding starts, so an excessive one is refused without
  // reaching the decoder.
  if (size > limit) Fail("The LZMA data holds {} bytes, more than the {} expected", size, limit);
  return compression::LzmaDecompress(properties, reader.ReadRest(), size, Reporter(progress));
}

void ExpectLz4Size(size_t decoded, size_t expected) {
  if (decoded != expected) Fail("The LZ4 block holds {} bytes, not the {} expected", decoded, expected);
}

}  // namespace

Bytes LZMAHelper::Compress(ByteSpan inData) { return PackLzma(inData, nullptr); }

Bytes LZMAHelper::Compress(std::string_view inpath) { return Compress(ReadInput(inpath)); }

int64_t LZMAHelper::Compress(std::string_view inpath, std::string_view outpath, CodeProgress* progress) {
  const Bytes input = ReadInput(inpath);
  files::WriteWhole(outpath, PackLzma(input, progress));
  return std::ssize(input);
}

Bytes LZMAHelper::DeCompress(ByteSpan inData, int sourcesSize) {
  const size_t size = CheckedSize(sourcesSize);
  // The requested size is also the limit: for 16, a container of 10 bytes gains 6 zeros, and one
  // of 20 throws.
  return Padded(UnpackLzma(inData, nullptr, size), size);
}

void LZMAHelper::DeCompress(ByteSpan inData, std::string_view outpath) {
  files::WriteWhole(outpath, UnpackLzma(inData, nullptr));
}

void LZMAHelper::DeCompress(std::string_view inpath, std::string_view outpath, CodeProgress* progress) {
  files::WriteWhole(outpath, UnpackLzma(files::ReadBytes(inpath), progress));
}

Bytes LZ4Helper::Compress(ByteSpan bs) { return compression::Lz4Compress(bs); }

int LZ4Helper::Compress(std::string_view inpath, std::string_view outpath) {
  const Bytes input = ReadInput(inpath);
  files::WriteWhole(outpath, Compress(input));
  // The cast loses nothing, as ReadInput has refused a file longer than an int can count.
  return static_cast<int>(input.size());
}

Bytes LZ4Helper::DeCompress(ByteSpan bs, int decompressedSize) {
  if (decompressedSize == 0) return compression::Lz4Decompress(bs);
  // No byte of a block stands for more than this, so a false size costs no memory.
  constexpr size_t kLargestRatio = 255;
  const size_t size = CheckedSize(decompressedSize);
  // The division rounds down, so this is a coarse bound: a block of 10 bytes passes with a size up
  // to 2804 and fails from 2805. The exact comparison follows the decoding.
  if (size / kLargestRatio > bs.size()) Fail("An LZ4 block of {} bytes cannot hold {}", bs.size(), size);
  Bytes output = compression::Lz4DecompressUpTo(bs, size);
  ExpectLz4Size(output.size(), size);
  return output;
}

void LZ4Helper::DeCompress(ByteSpan bs, int decompressedSize, std::span<uint8_t> decompressedBuffer) {
  const size_t size = CheckedSize(decompressedSize);
  if (size > decompressedBuffer.size()) Fail("{} bytes do not fit a buffer of {}", size, decompressedBuffer.size());
  // The decoder sees only the first `size` bytes, so the rest of a reused buffer keeps its old
  // content. With a size of 0 the block is not decoded.
  if (size > 0) ExpectLz4Size(compression::Lz4DecompressInto(bs, decompressedBuffer.first(size)), size);
}

void LZ4Helper::DeCompress(std::string_view inpath, std::string_view outpath, int deSize) {
  files::WriteWhole(outpath, DeCompress(files::ReadBytes(inpath), deSize));
}

Bytes GZIPHelper::Compress(ByteSpan inData) { return compression::GzipCompress(inData); }

Bytes GZIPHelper::Compress(std::string_view inpath) { return Compress(ReadInput(inpath)); }

int64_t GZIPHelper::Compress(std::string_view inpath, std::string_view outpath) {
  const Bytes input = ReadInput(inpath);
  files::WriteWhole(outpath, Compress(input));
  return std::ssize(input);
}

Bytes GZIPHelper::DeCompress(ByteSpan inData, int sourcesSize) {
  const size_t size = CheckedSize(sourcesSize);
  return Padded(compression::GzipDecompress(inData, size), size);
}

void GZIPHelper::DeCompress(ByteSpan inData, std::string_view outpath) {
  files::WriteWhole(outpath, compression::GzipDecompress(inData));
}

void GZIPHelper::DeCompress(std::string_view inpath, std::string_view outpath) {
  DeCompress(files::ReadBytes(inpath), outpath);
}

}  // namespace kelt
