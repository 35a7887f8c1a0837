#pragma once

#include <string_view>

namespace kelt {

enum class VoiceMode { RealTime = 0, Messages = 1, Translation = 2, RealTimeSpeechToText = 3 };

/// Why the voice service refused a call at once. Calls return these as numbers, which scripts show.
enum class VoiceError {
  None = 0,
  InvalidArgument = 4097,
  NeedAppInfo,
  NeedInit,
  WrongMode,
  Recording,
  NotRecording,
  NoMicrophone,
  BadFile,
};

/// How an operation of the voice service ended.
enum class VoiceCode {
  MessageKeyApplied = 12289,
  MessageKeyTimedOut = 12290,
  MessageKeyRefused = 12291,
  MessageKeyFailed = 12292,
  UploadDone = 12293,
  UploadFailed = 12294,
  DownloadDone = 12295,
  DownloadFailed = 12296,
  PlaybackDone = 12297,
  PlaybackFailed = 12298,
  SpeechToTextDone = 16385,
  SpeechToTextTimedOut = 16386,
  SpeechToTextFailed = 16387,
};

/// The name as it is spelled above.
std::string_view VoiceCodeName(VoiceCode code);

}  // namespace kelt
