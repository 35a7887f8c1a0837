/*
 * Turns a `VoiceCode` into its spelling by a linear search through a constant table, so a code
 * added to the enum needs a row here too.
 */
#include "platform/media/voice/voice_code.h"

#include <utility>

namespace kelt {
namespace {

constexpr std::pair<VoiceCode, std::string_view> kCodeNames[] = {
    {VoiceCode::MessageKeyApplied, "MessageKeyApplied"},
    {VoiceCode::MessageKeyTimedOut, "MessageKeyTimedOut"},
    {VoiceCode::MessageKeyRefused, "MessageKeyRefused"},
    {VoiceCode::MessageKeyFailed, "MessageKeyFailed"},
    {VoiceCode::UploadDone, "UploadDone"},
    {VoiceCode::UploadFailed, "UploadFailed"},
    {VoiceCode::DownloadDone, "DownloadDone"},
    {VoiceCode::DownloadFailed, "DownloadFailed"},
    {VoiceCode::PlaybackDone, "PlaybackDone"},
    {VoiceCode::PlaybackFailed, "PlaybackFailed"},
    {VoiceCode::SpeechToTextDone, "SpeechToTextDone"},
    {VoiceCode::SpeechToTextTimedOut, "SpeechToTextTimedOut"},
    {VoiceCode::SpeechToTextFailed, "SpeechToTextFailed"},
};

}  // namespace

// The views point at string literals, so they stay valid after the call.
std::string_view VoiceCodeName(VoiceCode code) {
  for (const auto& [value, name] : kCodeNames) {
    if (value == code) return name;
  }
  // Reached by a number cast to the enum that has no row, such as 12299.
  return "Unknown";
}

}  // namespace kelt
