#pragma once

#include <string>

#include "platform/media/voice/microphone.h"

namespace kelt {

/// One recording in progress. It keeps its first minute.
class VoiceRecorder {
 public:
  VoiceRecorder(std::shared_ptr<Microphone> microphone, std::string path)
      : microphone_(std::move(microphone)), path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  float seconds() const { return static_cast<float>(samples_.size()) / Microphone::kRate; }

  /// Takes in what the microphone has heard, or throws it away.
  void Listen(bool keep);
  /// Throws when the file cannot be written.
  void Save() const;

 private:
  std::shared_ptr<Microphone> microphone_;
  std::string path_;
  std::vector<int16_t> samples_;
};

}  // namespace kelt
