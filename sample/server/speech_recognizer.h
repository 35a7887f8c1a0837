#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

struct ps_decoder_s;
struct cmd_ln_s;

namespace kelt::sample {

/// Turns English speech into text with the recogniser and the acoustic model that Debian packages. The model is
/// loaded on the first transcription, which takes about a second, and kept.
class SpeechRecognizer {
 public:
  /// The folder that holds "en-us/", "en-us.lm.bin" and "cmudict-en-us.dict".
  static constexpr const char* kDefaultModel = "/usr/share/pocketsphinx/model/en-us";

  explicit SpeechRecognizer(std::string modelFolder = kDefaultModel);
  ~SpeechRecognizer();
  SpeechRecognizer(const SpeechRecognizer&) = delete;
  SpeechRecognizer& operator=(const SpeechRecognizer&) = delete;

  /// False when the model is not there.
  bool available() const;
  /// The words heard in narrow-band speech (8000 samples a second), lower case and separated by blanks; empty for
  /// silence. Throws when the model cannot be loaded. Any thread; one transcription at a time.
  std::string Transcribe(std::span<const int16_t> narrowBand);

 private:
  void Load();

  const std::string model_;
  std::mutex mutex_;
  cmd_ln_s* config_ = nullptr;
  ps_decoder_s* decoder_ = nullptr;
};

/// Doubles the sample rate with a windowed-sinc low-pass filter, so that no image of the speech lands above the
/// original band.
std::vector<int16_t> DoubleRate(std::span<const int16_t> samples);

}  // namespace kelt::sample
