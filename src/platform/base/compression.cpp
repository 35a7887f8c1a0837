#include "platform/base/compression.h"

#include <lz4.h>
#include <lzma.h>
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/base/byte_reader.h"
#include "platform/base/error.h"

namespace kelt::compression {
namespace {

constexpr int kZlibWindow = MAX_WBITS;
constexpr int kGzipWindow = MAX_WBITS + 16;
constexpr size_t kLargestStep = 1 << 20;

int CheckedSize(ByteSpan data) {
  if (data.size() > LZ4_MAX_INPUT_SIZE) Fail("{} bytes are too many to code at once", data.size());
  return static_cast<int>(data.size());
}

// Saves moving the output as it grows. Pages that stay unwritten cost only addresses, and a false size few of those.
Bytes EmptyOutput(size_t expectedSize) {
  constexpr size_t kMostReserved = 128 << 20;
  Bytes output;
  output.reserve(std::min(expectedSize, kMostReserved));
  return output;
}

// Gives a zlib or LZMA stream room for its next step. Output grows as it is produced, never by what a header claims.
template <class Stream>
void MakeRoom(Stream& stream, Bytes& output, size_t mostBytes) {
  const size_t filled = stream.total_out;
  const size_t room = std::min(std::clamp<size_t>(filled, 4096, kLargestStep), mostBytes - filled);
  output.resize(filled + room);
  stream.next_out = output.data() + filled;
  stream.avail_out = room;
}

Bytes Deflate(ByteSpan data, int level, int window) {
  z_stream stream{.next_in = data.data(), .avail_in = static_cast<uInt>(CheckedSize(data))};
  if (deflateInit2(&stream, level, Z_DEFLATED, window, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    Fail("Cannot compress at level {}", level);
  }
  const std::unique_ptr<z_stream, decltype(&deflateEnd)> end(&stream, deflateEnd);
  Bytes output;
  do {
    MakeRoom(stream, output, SIZE_MAX);
  } while (deflate(&stream, Z_FINISH) != Z_STREAM_END);
  output.resize(stream.total_out);
  return output;
}

Bytes Inflate(ByteSpan data, size_t limit, int window, Bytes output = {}) {
  z_stream stream{.next_in = data.data(), .avail_in = static_cast<uInt>(CheckedSize(data))};
  if (inflateInit2(&stream, window) != Z_OK) Fail("Cannot start to inflate");
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> end(&stream, inflateEnd);
  for (int status = Z_OK; status != Z_STREAM_END;) {
    // One byte beyond the limit tells data that fills it from data that passes it.
    MakeRoom(stream, output, std::max(limit, limit + 1));
    status = inflate(&stream, Z_NO_FLUSH);
    if (stream.total_out > limit) Fail("The data inflates to more than {} bytes", limit);
    if (status != Z_OK && status != Z_STREAM_END)
      Fail("Cannot inflate: {}", stream.msg ? stream.msg : "it ends too soon");
  }
  output.resize(stream.total_out);
  return output;
}

// Adds up the literal and match lengths of a block's sequences: what it decodes to, if it is sound.
size_t Lz4DecodedSize(ByteSpan block) {
  ByteReader reader(block);
  const auto readLength = [&](size_t length) {
    for (bool more = length == 15; more;) {
      const auto extra = reader.Read<uint8_t>();
      length += extra;
      more = extra == 255;
    }
    return length;
  };
  size_t size = 0;
  while (!reader.atEnd()) {
    const auto token = reader.Read<uint8_t>();
    size += reader.ReadSpan(readLength(token >> 4)).size();
    if (reader.atEnd()) continue;
    reader.Skip(2);
    size += readLength(token & 15) + 4;
  }
  return size;
}

using LzmaStart = lzma_ret (*)(lzma_stream*, const lzma_filter*);

Bytes RunLzma(LzmaStart start, lzma_options_lzma options, ByteSpan input, size_t mostBytes, const Progress& progress,
              Bytes output = {}) {
  const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN}};
  lzma_stream stream{.next_in = input.data(), .avail_in = input.size()};
  const std::unique_ptr<lzma_stream, decltype(&lzma_end)> end(&stream, lzma_end);
  if (const lzma_ret status = start(&stream, filters); status != LZMA_OK) {
    Fail("{}", status == LZMA_MEM_ERROR ? "There is no memory to code LZMA" : "The LZMA properties are not supported");
  }
  for (lzma_ret status = LZMA_OK; status != LZMA_STREAM_END;) {
    MakeRoom(stream, output, mostBytes);
    status = lzma_code(&stream, LZMA_FINISH);
    if (status != LZMA_OK && status != LZMA_STREAM_END) Fail("The LZMA data is damaged or ends too soon");
    if (progress) progress(stream.total_in, stream.total_out);
  }
  output.resize(stream.total_out);
  return output;
}

// A dictionary larger than the data is never used, and would only cost memory.
uint32_t DictionaryFor(size_t size, uint32_t wanted) {
  return std::max<size_t>(std::min<size_t>(wanted, std::bit_ceil(std::min<size_t>(size, UINT32_MAX))),
                          LZMA_DICT_SIZE_MIN);
}

// The most that `packed` bytes of LZMA can decode to. A likely bit narrows the range coder by at least 31/2048, so a
// byte of input carries at most 364 decisions, and the cheapest 273 bytes of output take 14 of them.
size_t MostLzmaOutput(size_t packed) {
  constexpr size_t kMostPerByte = 8192;
  return packed < SIZE_MAX / kMostPerByte - 1 ? (packed + 1) * kMostPerByte : SIZE_MAX;
}

}  // namespace

Bytes ZlibCompress(ByteSpan data, int level) { return Deflate(data, level, kZlibWindow); }
Bytes ZlibDecompress(ByteSpan data, size_t limit) { return Inflate(data, limit, kZlibWindow); }
Bytes GzipCompress(ByteSpan data, int level) { return Deflate(data, level, kGzipWindow); }

Bytes GzipDecompress(ByteSpan data, size_t limit) {
  // Whoever names a limit here knows the size.
  return Inflate(data, limit, kGzipWindow, EmptyOutput(limit < kDefaultLimit ? limit + 1 : 0));
}

Bytes Lz4Compress(ByteSpan data) {
  // Left unwritten, since a block seldom needs most of the worst case.
  const int bound = LZ4_compressBound(CheckedSize(data));
  const auto scratch = std::make_unique_for_overwrite<char[]>(bound);
  const int size = LZ4_compress_default(AsText(data).data(), scratch.get(), data.size(), bound);
  return ToBytes(std::string_view(scratch.get(), size));
}

Bytes Lz4Decompress(ByteSpan block, size_t limit) {
  const size_t size = Lz4DecodedSize(block);
  if (size > limit) Fail("The LZ4 block decodes to more than {} bytes", limit);
  return Lz4DecompressUpTo(block, size);
}

Bytes Lz4DecompressUpTo(ByteSpan block, size_t limit) {
  // No byte of a block stands for more than 255 bytes of output, so a false size costs no memory.
  constexpr size_t kLargestRatio = 255;
  Bytes output(std::min(limit, (block.size() + 1) * kLargestRatio));
  output.resize(Lz4DecompressInto(block, output));
  return output;
}

size_t Lz4DecompressInto(ByteSpan block, std::span<uint8_t> output) {
  if (block.empty()) return 0;
  const int size = LZ4_decompress_safe(AsText(block).data(), reinterpret_cast<char*>(output.data()), CheckedSize(block),
                                       std::min<size_t>(output.size(), INT_MAX));
  if (size < 0) Fail("The LZ4 block is damaged, or decodes to more than {} bytes", output.size());
  return size;
}

LzmaStream LzmaCompress(ByteSpan data, const Progress& progress) {
  lzma_options_lzma options{};
  lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
  options.dict_size = DictionaryFor(data.size(), options.dict_size);
  LzmaStream stream;
  const lzma_filter filter{LZMA_FILTER_LZMA1, &options};
  if (lzma_properties_encode(&filter, stream.properties.data()) != LZMA_OK) Fail("Cannot write the LZMA properties");
  stream.data = RunLzma(lzma_raw_encoder, options, data, SIZE_MAX, progress);
  return stream;
}

Bytes LzmaDecompress(const LzmaProperties& properties, ByteSpan data, size_t size, const Progress& progress) {
  if (size > kDefaultLimit) Fail("{} bytes are too many to code at once", size);
  ByteReader reader(properties);
  const uint32_t model = reader.Read<uint8_t>();
  lzma_options_lzma options{};
  options.lc = model % 9;
  options.lp = model / 9 % 5;
  options.pb = model / 45;
  // What the header claims is bounded by what the data can really hold, so a lie costs no memory.
  const size_t mostOutput = std::min(size, MostLzmaOutput(data.size()));
  options.dict_size = DictionaryFor(mostOutput, reader.Read<uint32_t>());
  options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
  options.ext_size_low = static_cast<uint32_t>(size);
  return RunLzma(lzma_raw_decoder, options, data, size + 1, progress, EmptyOutput(mostOutput + 1));
}

}  // namespace kelt::compression
