/*
 * Gathers microphone samples in memory, and encodes them into a file only on `Save`.
 */
#include "platform/media/voice/voice_recorder.h"

#include <algorithm>

#include "platform/base/files.h"
#include "platform/media/voice/amr.h"

namespace kelt {
namespace {

constexpr size_t kMostSamples = 60 * Microphone::kRate;

}  // namespace

void VoiceRecorder::Listen(bool keep) {
  // Taken even when not kept; otherwise sound from a pause would turn up in a later call.
  const std::vector<int16_t> heard = microphone_->Take();
  if (!keep) return;
  // With 479,900 of the 480,000 samples held, a batch of 300 adds 100; after that, nothing is
  // added.
  samples_.insert(samples_.end(), heard.begin(),
                  heard.begin() + std::min(heard.size(), kMostSamples - samples_.size()));
}

void VoiceRecorder::Save() const { files::WriteWhole(path_, amr::Encode(samples_)); }

}  // namespace kelt
