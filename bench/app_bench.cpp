/*
 * Holds the application layer's helpers against the plain library calls that do the same job: a
 * Lua function called by name and the LZ4, gzip and LZMA helpers, besides a count of what a log
 * line below its level allocates. The codec benchmarks share the input of SampleData, and the bare
 * libraries write into fresh memory from NewBuffer. Inputs for decompression are packed once,
 * outside the timed actions. The helper is the measured side and the bare call the baseline, so a
 * ratio above one is what the helper adds.
 */
#include <lz4.h>
#include <lzma.h>
#define ZLIB_CONST
#include <zlib.h>

#include <lua.hpp>
#include <memory>

#include "app/logger.h"
#include "app/lua/lua_client_vorn.h"
#include "app/util/compression_helpers.h"
#include "assets/asset_mgr.h"
#include "comparison.h"
#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "platform/world/scene_object.h"

namespace kelt::bench {
namespace {

// One timed action makes this many calls, since a single call is far too short to time.
constexpr int kCalls = 500'000;
// 64 << 20 is 67,108,864 bytes, which still fits the int that liblz4 takes for its sizes.
constexpr int kSize = 64 << 20;
// A helper may take 15% longer than the bare library before its line says OVER.
constexpr double kCodecLimit = 1.15;
constexpr double kLz4DecodeLimit = 1.2;

KELT_BENCH(LuaCallsByName) {
  constexpr const char* kScript = "Net = {DataIn = function(cmd, body) last = cmd end} function PreMain() end";
  // The same script text goes to the client as a file and to the bare state below as a string, so
  // both sides call an identical function.
  files::WriteWhole(Application::dataPath() + "/LuaPre/Common/Global.lua", "");
  files::WriteWhole(Application::dataPath() + "/LuaPre/PreMain.lua", kScript);
  AssetMgr::useLocalAsset = true;
  SceneObject::Create()->AddComponent<LuaClientVorn>();

  // lua_close is the deleter, so the state is closed however the benchmark ends; `lua` only
  // borrows it.
  const std::unique_ptr<lua_State, decltype(&lua_close)> bare(luaL_newstate(), lua_close);
  lua_State* const lua = bare.get();
  luaL_openlibs(lua);
  // Loading only compiles the script and leaves it on the stack as a function. The call after it
  // runs the script, which is what defines the global Net.
  luaL_loadstring(lua, kScript);
  lua_call(lua, 0, 0);

  const auto byName = [] {
    for (int i = 0; i < kCalls; ++i) LuaClientVorn::CallLuaFunction("Net.DataIn", i, "body");
  };
  const auto byHand = [lua] {
    for (int i = 0; i < kCalls; ++i) {
      // Table and function are looked up again in every turn, so that the baseline bears the cost
      // of a call by name too.
      lua_getglobal(lua, "Net");
      lua_getfield(lua, -1, "DataIn");
      lua_pushinteger(lua, i);
      lua_pushliteral(lua, "body");
      lua_pcall(lua, 2, 0, 0);
      // The protected call takes off the function and its arguments but not the table Net beneath
      // them. Without this, each turn would leave a value behind until the stack overflowed.
      lua_settop(lua, 0);
    }
  };
  compare.Time("CallLuaFunction / a hand-written lookup and protected call", 2, byName, byHand);
}

KELT_BENCH(LoggerBelowItsLevel) {
  Logger::level = Logger::LogLevel::ERROR;
  // A thousand characters do not fit a string's inline buffer, so copying or formatting them would
  // need the heap and show in the count. The text itself is made before the counting starts.
  const std::string text(1000, 'x');
  compare.Report("allocations of a line below the level",
                 Comparison::CountAllocations([&] { Logger::Log("{} {}", text, 1.5); }), 0);
}

// Records from a small stock in random order, as tables and meshes repeat themselves.
Bytes SampleData() {
  constexpr int kRecord = 512, kStock = 1 << 14;
  Random random(1);
  // The extra record leaves room for a whole copy from any start up to kStock: 16,384 + 512 is
  // exactly the 16,896 bytes held.
  Bytes stock(kStock + kRecord);
  for (uint8_t& byte : stock) byte = random.Range(0, 256);
  Bytes data;
  // 64 MiB is a whole number of records, so this ends at exactly kSize after 131,072 of them. The
  // benchmarks rely on that where they pass kSize as the length of the data.
  while (data.size() < kSize) {
    const auto record = stock.begin() + random.Range(0, kStock);
    data.insert(data.end(), record, record + kRecord);
  }
  return data;
}

// The bare libraries get a fresh buffer too, since a caller would have to make one.
std::unique_ptr<uint8_t[]> NewBuffer(size_t size = kSize) { return std::make_unique_for_overwrite<uint8_t[]>(size); }

// The pointer is borrowed. A temporary from NewBuffer passed straight into a call is still alive
// during it, as temporaries last until the end of the full expression.
char* AsChars(const std::unique_ptr<uint8_t[]>& buffer) { return reinterpret_cast<char*>(buffer.get()); }

KELT_BENCH(Lz4Helper) {
  const Bytes data = SampleData(), block = LZ4Helper::Compress(data);
  // The largest size a block can reach for this input; with that much room liblz4 cannot run out
  // of space.
  const int bound = LZ4_compressBound(kSize);
  compare.Time(
      "compress 64 MiB / liblz4", kCodecLimit, [&] { LZ4Helper::Compress(data); },
      [&] { LZ4_compress_default(AsText(data).data(), AsChars(NewBuffer(bound)), kSize, bound); });
  compare.Time(
      "decompress 64 MiB / liblz4 (1.2: the output is a zero-filled Bytes, which the bare call need not make)",
      kLz4DecodeLimit, [&] { LZ4Helper::DeCompress(block, kSize); },
      [&] { LZ4_decompress_safe(AsText(block).data(), AsChars(NewBuffer()), block.size(), kSize); });
}

void RunZlib(ByteSpan input, bool compress) {
  // 16 on top of the window bits makes zlib write and expect a gzip header and trailer instead of
  // its own.
  constexpr int kGzipWindow = MAX_WBITS + 16;
  const auto output = NewBuffer();
  // Fields not named here are zero, and null allocation functions make zlib use its default ones.
  // ZLIB_CONST lets next_in point to the read-only input.
  z_stream stream{
      .next_in = input.data(), .avail_in = uInt(input.size()), .next_out = output.get(), .avail_out = kSize};
  if (compress) {
    deflateInit2(&stream, 9, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
    // The whole input is present and the repetitive sample packs to less than kSize, so one call
    // with Z_FINISH does it all without a loop.
    deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
  } else {
    inflateInit2(&stream, kGzipWindow);
    inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
  }
}

KELT_BENCH(GzipHelper) {
  const Bytes data = SampleData(), packed = GZIPHelper::Compress(data);
  compare.Time(
      "compress 64 MiB / zlib", kCodecLimit, [&] { GZIPHelper::Compress(data); }, [&] { RunZlib(data, true); });
  compare.Time(
      "decompress 64 MiB / zlib", kCodecLimit, [&] { GZIPHelper::DeCompress(packed, kSize); },
      [&] { RunZlib(packed, false); });
}

void RunLzma(ByteSpan input, bool compress) {
  lzma_options_lzma options{};
  lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
  // A raw stream carries no size, and without a flag for it no end marker either, so the decoder
  // has to learn here where the output ends. The high half of the size stays zero.
  options.ext_size_low = kSize;
  // The entry with LZMA_VLI_UNKNOWN ends the chain; liblzma reads filters until it meets one.
  const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN}};
  const auto output = NewBuffer();
  // Positions in the buffers, which liblzma starts from and advances, so both have to begin at
  // zero.
  size_t read = 0, written = 0;
  const lzma_ret status =
      compress
          ? lzma_raw_buffer_encode(filters, nullptr, input.data(), input.size(), output.get(), &written, kSize)
          : lzma_raw_buffer_decode(filters, nullptr, input.data(), &read, input.size(), output.get(), &written, kSize);
  if (status != LZMA_OK) Fail("liblzma failed with {}", static_cast<int>(status));
}

KELT_BENCH(LzmaHelper) {
  // The container's first nine bytes are not part of the raw stream, so RunLzma gets only what
  // follows them. It decodes with the default preset, which the helper's encoder settings
  // therefore have to match.
  constexpr size_t kHeaderSize = 9;
  const Bytes data = SampleData();
  // This first run also pays for the encoder's fresh memory.
  const Bytes container = LZMAHelper::Compress(data);
  compare.Time(
      "compress 64 MiB / liblzma", kCodecLimit, [&] { LZMAHelper::Compress(data); }, [&] { RunLzma(data, true); });
  compare.Time(
      "decompress 64 MiB / liblzma", kCodecLimit, [&] { LZMAHelper::DeCompress(container, kSize); },
      [&] { RunLzma(ByteSpan(container).subspan(kHeaderSize), false); });
}

}  // namespace
}  // namespace kelt::bench
