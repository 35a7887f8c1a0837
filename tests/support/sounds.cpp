/*
 * Makes test sounds as 16-bit samples, wraps them as WAV files, and measures what the audio output
 * mixes. `Tone` and `MixCapture::Amplitude` share one phase formula, so a generated tone can be
 * looked for at exactly its own frequency. `Speech` leaves the work to two external programs and
 * reads their result from a temporary folder.
 */
#include "support/sounds.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>

#include "platform/base/byte_writer.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/process.h"
#include "platform/media/audio/audio_output.h"
#include "support/temp_dir.h"

namespace kelt::test {
namespace {

// Taken from the sample's index instead of summed step by step, so rounding errors do not build
// up.
double Phase(float hertz, size_t sample, int rate) { return 2 * std::numbers::pi * hertz * sample / rate; }

}  // namespace

std::vector<int16_t> Tone(float hertz, float seconds, int rate) {
  std::vector<int16_t> samples(std::lround(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(16384 * std::sin(Phase(hertz, i, rate)));
  return samples;
}

std::vector<int16_t> Speech(const std::string& words, int rate) {
  const TempDir folder;
  const std::string spoken = folder.path() + "/spoken.wav", raw = folder.path() + "/spoken.raw";
  for (const process::Command& command :
       {process::Command{"espeak-ng", {"-v", "en-us", "-s", "110", "-w", spoken, words}},
        process::Command{"sox",
                         {spoken, "-r", std::to_string(rate), "-c", "1", "-b", "16", "-e", "signed", "-t", "raw", raw,
                          "pad", "0.3", "0.3"}}}) {
    const process::Result result = process::Run(command);
    if (result.status != 0) Fail("{} failed: {}", command.program, result.errors);
  }
  const Bytes bytes = files::ReadBytes(raw);
  // Two bytes make a sample, copied as they are, in the machine's byte order.
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

Bytes WavFile(std::span<const int16_t> samples, int rate, int channels) {
  ByteWriter file;
  file.WriteText("RIFF");
  // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
  // the data chunk's head, then the samples. 100 samples give 236, in a file of 244 bytes.
  file.Write<uint32_t>(36 + samples.size_bytes());
  file.WriteText("WAVEfmt ");
  file.Write<uint32_t>(16);
  file.Write<uint16_t>(1);
  file.Write<uint16_t>(channels);
  file.Write<uint32_t>(rate);
  file.Write<uint32_t>(rate * channels * 2);
  file.Write<uint16_t>(channels * 2);
  file.Write<uint16_t>(16);
  file.WriteText("data");
  file.Write<uint32_t>(samples.size_bytes());
  for (const int16_t sample : samples) file.Write<int16_t>(sample);
  return file.Take();
}

MixCapture::MixCapture() {
  AudioOutput::mixed().Add(this, [this](std::span<const float> samples) {
    // Samples come as left, right, left, right. The index restarts with each block, so a block has
    // to begin with a left sample.
    for (size_t i = 0; i < samples.size(); ++i) (i % 2 == 0 ? left_ : right_).push_back(samples[i]);
  });
}

MixCapture::~MixCapture() { AudioOutput::mixed().Remove(this); }

float MixCapture::Peak() const {
  float peak = 0;
  for (size_t i = 0; i < left_.size(); ++i) peak = std::max({peak, std::abs(left_[i]), std::abs(right_[i])});
  return peak;
}

// Correlates the left side with a rotating unit vector, as one bin of a Fourier transform does. A
// sine of amplitude 0.5 over 100 samples and whole periods sums to a magnitude of 25, and 2 * 25 /
// 100 gives 0.5 again. Its phase does not matter.
float MixCapture::Amplitude(float hertz) const {
  std::complex<double> sum;
  for (size_t i = 0; i < left_.size(); ++i)
    sum += std::polar(1.0, Phase(hertz, i, AudioOutput::kRate)) * double{left_[i]};
  return left_.empty() ? 0 : static_cast<float>(2 * std::abs(sum) / left_.size());
}

void MixCapture::Clear() {
  left_.clear();
  right_.clear();
}

}  // namespace kelt::test
