#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/tick.h"
#include "platform/media/voice/voice_code.h"
#include "platform/reflect/function.h"

namespace kelt {

class VoiceService;

/// The scripts' voice messages: recording, upload, speech to text, download and playback. Every answer comes in a later
/// frame through one of three callbacks, except that a request which is refused is answered at once.
class VoiceInterface final : public Tick {
 public:
  /// What a login answers where there is no voice service.
  static constexpr int kNoService = -1000;

  static VoiceInterface& GetIns();
  /// Where recordings and downloads are kept. It ends in "/".
  static const std::string& cachePath();

  /// Both are kept for scripts.
  std::string s_strLog;
  std::string userId;

  int Init(std::string appid, std::string appKey);
  /// `unloadEnd(path, id)` or `(path, nil, code)`; `translateEnd(true, id, text)` or `(false, id, code)`;
  /// `playEnd(success)`.
  void SetLuaCallback(LuaFunction unloadEnd, LuaFunction translateEnd, LuaFunction playEnd);
  /// `mode` is 1 for messages, and 2 for speech to text as well. Both answer 0 or a VoiceError. `Login` does nothing
  /// after one that succeeded.
  int Login(const std::string& uid, int mode, int maxTime);
  int ReLogin(const std::string& uid, int mode, int maxTime);
  void Logout() {}

  /// The recording's path, or the digits of a VoiceError. None before a login, and while recording.
  std::optional<std::string> RecordStart();
  /// The path, and the seconds with two decimals.
  std::optional<std::vector<std::string>> RecordStop();
  /// Uploads a recording.
  void UnloadVoice(const std::string& filePath);
  void TranslateVoice(const std::string& fileID);

  /// Downloads the message unless it is in the cache. A playback that is stopped or replaced calls nobody.
  bool PlayVoice(const std::string& fileID);
  bool PlayVoiceFile(const std::string& filePath);
  bool StopPlayVoice();
  /// 100 is the recorded level.
  bool SetSpeakerVolume(int val);

  void Update(float delay) override;

 private:
  friend void DescribeUiMedia(reflect::Registry& types);

  VoiceInterface();

  int Connect(const std::string& uid, int mode, VoiceMode speechMode);
  void Subscribe();
  bool HasEngine(std::string_view operation) const;
  void Play(const std::string& path);
  void FailDownload(const std::string& path);

  void OnApplyMessageKeyComplete(VoiceCode code);
  void OnUploadComplete(VoiceCode code, const std::string& path, const std::string& fileId);
  void OnDownloadComplete(VoiceCode code, const std::string& path, const std::string& fileId);
  void OnSpeechToText(VoiceCode code, const std::string& fileId, const std::string& text);

  VoiceService* m_voiceengine = nullptr;
  std::string _appid;
  std::string _appKey;
  /// Of the last upload.
  std::string m_fileid;
  bool isAdd = false;
  /// Of the current or last recording.
  std::string filePath;
  LuaFunction unloadEnd;
  LuaFunction translateEnd;
  LuaFunction playEnd;
  bool isRecording = false;
  /// The message that is to play when its download ends.
  std::string curPlayVoiceId;
  bool loggedIn_ = false;
};

}  // namespace kelt
