#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/media/voice/voice_code.h"

namespace kelt {

class AudioChannel;
class Microphone;
class VoiceRecorder;
class VoiceStoreClient;

/// Voice messages: records them as AMR files, plays them, and exchanges them with the voice store (see
/// docs/protocols/voice.md). There is no live talk: the real-time mode can be set, and allows nothing.
///
/// A call returns 0 or a VoiceError. One that returned 0 and has a notice raises it exactly once, and only in `Poll`.
/// Time-outs are milliseconds.
class VoiceService {
 public:
  /// Null where there is no voice service, which is in a browser.
  static VoiceService* instance();

  VoiceService();
  ~VoiceService();

  int SetAppInfo(std::string appId, std::string appKey, std::string userId);
  /// An http or https address; "udp://host:port" stands for plain HTTP on that host and port. `fallbackAddress` is used
  /// when `address` is empty.
  int SetServerInfo(const std::string& address, const std::string& fallbackAddress);
  int Init();
  /// The extension call. It knows one command, 9004, which asks for speech to text in the translation mode; as that is
  /// always allowed, it changes nothing.
  int Invoke(int command, int first, int second);
  int SetMode(VoiceMode mode);
  /// Logs in at the store. A transfer waits for the answer, and logs in itself when there is no key.
  int ApplyMessageKey(int timeout);

  /// A recording keeps its first 60 seconds. The file appears when the recording stops.
  int StartRecording(const std::string& path);
  int StopRecording();
  /// The length of a recording in seconds; 0 for a missing or damaged file.
  float GetFileSeconds(const std::string& path) const;

  int UploadRecordedFile(const std::string& path, int timeout);
  int DownloadRecordedFile(const std::string& fileId, const std::string& path, int timeout);
  int SpeechToText(const std::string& fileId, int language, int timeout);

  /// A missing or damaged file ends in a failure notice. A playback that is stopped or replaced has no notice.
  int PlayRecordedFile(const std::string& path);
  int StopPlayFile();
  /// 100 is the recorded level; at most 200.
  int SetSpeakerVolume(int volume);

  /// While paused, nothing is recorded and playback waits.
  int Pause();
  int Resume();
  /// Call once a frame: takes in what the microphone has heard, and raises the notices.
  int Poll();

  /// Records from `microphone` instead of the capture device; null goes back to that.
  void UseMicrophone(std::shared_ptr<Microphone> microphone) { microphone_ = std::move(microphone); }

  Event<VoiceCode> messageKeyApplied;
  /// With the file's path and id.
  Event<VoiceCode, const std::string&, const std::string&> uploadDone;
  Event<VoiceCode, const std::string&, const std::string&> downloadDone;
  /// With the file's path.
  Event<VoiceCode, const std::string&> playbackDone;
  /// With the file's id and the text.
  Event<VoiceCode, const std::string&, const std::string&> speechToTextDone;

 private:
  VoiceError CheckMessages() const;
  VoiceError CheckTransfer(int timeout) const;
  void PollPlayback();

  std::unique_ptr<VoiceStoreClient> store_;
  std::unique_ptr<VoiceRecorder> recorder_;
  std::shared_ptr<Microphone> microphone_;
  std::unique_ptr<AudioChannel> playback_;
  std::string playbackPath_;
  /// The file has only whole frames of 20 ms, so the last recording's exact length is kept beside it.
  std::string recordedPath_;
  float recordedSeconds_ = 0;
  std::vector<std::function<void()>> notices_;
  VoiceMode mode_ = VoiceMode::RealTime;
  float speakerGain_ = 1;
  bool initialised_ = false;
  bool paused_ = false;
};

}  // namespace kelt
