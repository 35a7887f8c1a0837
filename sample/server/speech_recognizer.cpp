/*
 * Brings 8000-per-second speech to 16000 and has PocketSphinx turn it into text. Transcribe holds
 * the mutex from start to end, because its calls share one decoder, which Load makes on first use.
 * The samples then pass through DoubleRate into a single utterance.
 */
#include "speech_recognizer.h"

#include <pocketsphinx.h>

#include <cstdio>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/files.h"

namespace kelt::sample {
namespace {

// Half the taps of the interpolation filter, on each side of the sample it makes.
constexpr int kHalfTaps = 16;

// The filter's weights for the sample halfway between two others: sinc(k + 1/2) under a Blackman window.
const std::array<float, 2 * kHalfTaps>& HalfwayWeights() {
  // Built once, on the first call. The half in x keeps it off zero, where the division would fail:
  // i = 15 gives x = -0.5 and i = 16 gives 0.5, both with a sinc of about 0.637.
  static const auto weights = [] {
    std::array<float, 2 * kHalfTaps> taps{};
    for (int i = 0; i < 2 * kHalfTaps; ++i) {
      const double x = i - kHalfTaps + 0.5;
      const double sinc = std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
      const double n = (i + 0.5) / (2 * kHalfTaps);
      const double window = 0.42 - 0.5 * std::cos(2 * std::numbers::pi * n) + 0.08 * std::cos(4 * std::numbers::pi * n);
      taps[i] = static_cast<float>(sinc * window);
    }
    return taps;
  }();
  return weights;
}

}  // namespace

std::vector<int16_t> DoubleRate(std::span<const int16_t> samples) {
  const auto& weights = HalfwayWeights();
  const auto at = [&](std::ptrdiff_t i) {
    return i < 0 || i >= std::ssize(samples) ? 0.0f : static_cast<float>(samples[i]);
  };
  std::vector<int16_t> doubled;
  doubled.reserve(samples.size() * 2);
  for (std::ptrdiff_t i = 0; i < std::ssize(samples); ++i) {
    doubled.push_back(samples[i]);
    float halfway = 0;
    // Taps 15 and 16 fall on samples i and i + 1, the neighbours of the new sample. The reach is i
    // - 15 to i + 16, and places outside the input count as silence.
    for (int k = 0; k < 2 * kHalfTaps; ++k) halfway += weights[k] * at(i + k - kHalfTaps + 1);
    // The filter can overshoot near full scale, and the cast alone would then wrap to the opposite
    // sign.
    doubled.push_back(static_cast<int16_t>(std::clamp(std::lround(halfway), -32768L, 32767L)));
  }
  return doubled;
}

SpeechRecognizer::SpeechRecognizer(std::string modelFolder) : model_(std::move(modelFolder)) {}

SpeechRecognizer::~SpeechRecognizer() {
  if (decoder_) ps_free(decoder_);
  if (config_) cmd_ln_free_r(config_);
}

bool SpeechRecognizer::available() const { return files::IsFile(model_ + "/en-us/mdef"); }

void SpeechRecognizer::Load() {
  // The caller holds the mutex.
  if (decoder_) return;
  if (!available()) Fail("There is no speech model in {}", model_);
  const std::string hmm = model_ + "/en-us", lm = model_ + "/en-us.lm.bin", dict = model_ + "/cmudict-en-us.dict";
  config_ = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-lm", lm.c_str(), "-dict", dict.c_str(),
                        "-logfn", "/dev/null", nullptr);
  if (config_) decoder_ = ps_init(config_);
  if (!decoder_) Fail("The speech model in {} does not load", model_);
}

std::string SpeechRecognizer::Transcribe(std::span<const int16_t> narrowBand) {
  const std::lock_guard lock(mutex_);
  Load();
  // The model was trained on speech of 16000 samples a second.
  const std::vector<int16_t> wideBand = DoubleRate(narrowBand);
  if (ps_start_utt(decoder_) < 0) Fail("The recogniser does not start");
  // FALSE keeps the search on, and TRUE says that this is the whole utterance.
  ps_process_raw(decoder_, wideBand.data(), wideBand.size(), FALSE, TRUE);
  ps_end_utt(decoder_);
  int32 score = 0;
  const char* heard = ps_get_hyp(decoder_, &score);
  // A null hypothesis means that nothing was heard, and a string cannot be made from null.
  return heard ? heard : "";
}

}  // namespace kelt::sample
