/*
 * Converts between 16-bit samples and AMR files, in frames of 160 samples. Encode writes the
 * signature and one frame after another; SplitFrames checks a file and cuts it up for both Decode
 * and Seconds, so a length is found without running the codec.
 */
#include "platform/media/voice/amr.h"

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/base/byte_reader.h"
#include "platform/base/error.h"

namespace kelt::amr {
namespace {

constexpr std::string_view kSignature = "#!AMR\n";
constexpr size_t kFrameSamples = 160;
// At 160 samples a frame this makes 8000 samples a second.
constexpr size_t kFramesPerSecond = 50;
// Five minutes, or 15,000 frames, which limits Decode to 2.4 million samples.
constexpr size_t kMostFrames = 5 * 60 * kFramesPerSecond;

// The bytes after a frame's header, by its type; -1 for the types that files do not hold.
constexpr int kPayloadSizes[16] = {12, 13, 15, 17, 19, 20, 26, 31, 5, -1, -1, -1, -1, -1, -1, 0};

// The codec is not told a frame's length, so it gets room for the longest.
using Frame = std::array<uint8_t, 32>;
using Codec = std::unique_ptr<void, void (*)(void*)>;

std::vector<Frame> SplitFrames(ByteSpan file) {
  if (!AsText(file).starts_with(kSignature)) Fail("The voice message is no AMR file");
  ByteReader reader(file.subspan(kSignature.size()));
  std::vector<Frame> frames;
  while (!reader.atEnd()) {
    Frame& frame = frames.emplace_back(Frame{reader.Read<uint8_t>()});
    // Four bits of the header give the type: 0x3C holds 7, so 31 bytes follow and the frame fills
    // all 32.
    const int size = kPayloadSizes[(frame[0] >> 3) & 15];
    // Must come before the copy: it rejects types without a size and payloads that run past the
    // end.
    if (size < 0 || static_cast<size_t>(size) > reader.remaining()) Fail("The voice message is damaged");
    if (frames.size() > kMostFrames) Fail("The voice message is too long");
    std::ranges::copy(reader.ReadSpan(size), frame.begin() + 1);
  }
  return frames;
}

}  // namespace

Bytes Encode(std::span<const int16_t> samples) {
  const Codec encoder(Encoder_Interface_init(0), Encoder_Interface_exit);
  Bytes file = ToBytes(kSignature);
  for (size_t first = 0; first < samples.size(); first += kFrameSamples) {
    // Zeroed for each frame, so a short last one ends in silence: 400 samples make three frames,
    // the third with 80 zeros.
    std::array<int16_t, kFrameSamples> speech{};
    std::copy_n(&samples[first], std::min(kFrameSamples, samples.size() - first), speech.begin());
    Frame frame;
    // Returns the number of bytes written, header included; just those go into the file.
    const int size = Encoder_Interface_Encode(encoder.get(), MR122, speech.data(), frame.data(), 0);
    file.insert(file.end(), frame.begin(), frame.begin() + size);
  }
  return file;
}

std::vector<int16_t> Decode(ByteSpan file) {
  const std::vector<Frame> frames = SplitFrames(file);
  const Codec decoder(Decoder_Interface_init(), Decoder_Interface_exit);
  std::vector<int16_t> samples(frames.size() * kFrameSamples);
  for (size_t i = 0; i < frames.size(); ++i) {
    Decoder_Interface_Decode(decoder.get(), frames[i].data(), &samples[i * kFrameSamples], 0);
  }
  return samples;
}

// Counts frames, so 150 of them are 3 seconds, and throws for a damaged file just as Decode does.
float Seconds(ByteSpan file) { return static_cast<float>(SplitFrames(file).size()) / kFramesPerSecond; }

}  // namespace kelt::amr
