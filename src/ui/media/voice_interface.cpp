/*
 * Carries voice messages between the scripts and the voice service. Init stores the account, Login
 * or ReLogin fetches the service and subscribes to its events, and the other requests are turned
 * away until then. For uploads, translations and playback a non-zero result from the service is a
 * refusal and is reported at once; accepted work is answered later by a handler that calls
 * unloadEnd, translateEnd or playEnd. Update must keep running, since it polls the service. The id
 * in curPlayVoiceId decides whether a finished download is still to be played.
 */
#include "ui/media/voice_interface.h"

#include "app/engine.h"
#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/file_tool.h"
#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/media/voice/voice_service.h"
#include "sdk/platform_data.h"

namespace kelt {

namespace {

// Milliseconds.
constexpr int kKeyTimeout = 15'000;
constexpr int kUploadTimeout = 15'000;
constexpr int kDownloadTimeout = 10'000;
constexpr int kTranslateTimeout = 6'000;

constexpr int kDefaultLanguage = 0;
constexpr int kSpeechToTextCommand = 9004;

// Steps of 100 ns since the year 1601.
int64_t FileTimeNow() {
  // The distance from 1601 to 1970 in these steps. One second after the Unix epoch therefore gives
  // 116'444'736'010'000'000.
  constexpr int64_t kAtUnixEpoch = 116'444'736'000'000'000;
  using Steps = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  return kAtUnixEpoch + std::chrono::duration_cast<Steps>(Time::WallClock().time_since_epoch()).count();
}

// The id comes from another player. Without separators and dots it can name neither another folder nor a recording.
std::string CacheFileOf(const std::string& fileId) {
  // An id such as "a/b.c" becomes one flat name, "a%2Fb%2Ec". Recordings end in ".amr", and an
  // encoded name has no dot.
  return VoiceInterface::cachePath() + text::PercentEncode(fileId, "-_");
}

}  // namespace

VoiceInterface& VoiceInterface::GetIns() {
  static VoiceInterface _ins;
  return _ins;
}

const std::string& VoiceInterface::cachePath() {
  static const std::string path = Application::temporaryCachePath() + "/";
  return path;
}

VoiceInterface::VoiceInterface() {
  // Runs once, at the first GetIns. The engine must exist by then, or pause and resume are not
  // passed on for the rest of the run.
  if (!Engine::Exists()) return;
  Engine::instance()->AddPauseDelegate(this, [this] {
    // The pointer is read when the pause comes, so registering before any login is fine.
    if (m_voiceengine) m_voiceengine->Pause();
  });
  Engine::instance()->AddResumeDelegate(this, [this] {
    if (m_voiceengine) m_voiceengine->Resume();
  });
}

void VoiceInterface::Update(float /*delay*/) {
  if (m_voiceengine) m_voiceengine->Poll();
}

bool VoiceInterface::HasEngine(std::string_view operation) const {
  // The check passes as soon as Connect has found the service, even if that login failed; it does
  // not test loggedIn_.
  if (!m_voiceengine) Logger::Log("{} error :  voiceEngine is null", operation);
  return m_voiceengine != nullptr;
}

// Logging in.

int VoiceInterface::Init(std::string appid, std::string appKey) {
  // Nothing is sent yet. Connect passes both values on, so Init has to come before the login, and
  // after a successful one new values need a ReLogin.
  _appid = std::move(appid);
  _appKey = std::move(appKey);
  return 0;
}

void VoiceInterface::SetLuaCallback(LuaFunction unloadEnd, LuaFunction translateEnd, LuaFunction playEnd) {
  this->unloadEnd = std::move(unloadEnd);
  this->translateEnd = std::move(translateEnd);
  this->playEnd = std::move(playEnd);
}

int VoiceInterface::Login(const std::string& uid, int mode, int /*maxTime*/) {
  Log::Info("VoiceInterface :: Login");
  // A login that succeeded is not repeated until OnApplyMessageKeyComplete reports an error and
  // clears loggedIn_. ReLogin has no such shortcut.
  return loggedIn_ ? 0 : Connect(uid, mode, VoiceMode::Translation);
}

int VoiceInterface::ReLogin(const std::string& uid, int mode, int /*maxTime*/) {
  Log::Info("VoiceInterface :: ReLogin");
  return Connect(uid, mode, VoiceMode::RealTimeSpeechToText);
}

// `speechMode` is what the scripts' mode 2 stands for.
int VoiceInterface::Connect(const std::string& uid, int mode, VoiceMode speechMode) {
  m_voiceengine = VoiceService::instance();
  if (!m_voiceengine) return kNoService;
  // A first login starts from the account, a new login from the server.
  const bool again = speechMode != VoiceMode::Translation;
  const std::string& server = GameConfig::instance()->platformData().TalvoxUrl;
  if (again) m_voiceengine->SetServerInfo(server, "");
  // Only this result decides what the caller gets and whether we count as logged in; the steps
  // below run even when it is not 0.
  const int result = m_voiceengine->SetAppInfo(_appid, _appKey, uid);
  if (!again) m_voiceengine->SetServerInfo(server, "");
  m_voiceengine->Init();

  // With mode 2, Login sends the command and sets Translation, while ReLogin sets
  // RealTimeSpeechToText without the command. A mode that matches no branch leaves the service's
  // mode as it was.
  const auto asked = static_cast<VoiceMode>(mode);
  if (asked == VoiceMode::Translation) {
    if (speechMode == asked) m_voiceengine->Invoke(kSpeechToTextCommand, 1, 1);
    m_voiceengine->SetMode(speechMode);
  } else if (asked == VoiceMode::Messages || asked == VoiceMode::RealTime) {
    m_voiceengine->SetMode(asked);
  }
  m_voiceengine->ApplyMessageKey(kKeyTimeout);
  // Subscribes at the first connection only. A second set of handlers after a ReLogin would call
  // the scripts twice for each answer.
  if (!std::exchange(isAdd, true)) Subscribe();
  FileTool::CreateDirectory(cachePath());
  loggedIn_ = result == 0;
  return result;
}

void VoiceInterface::Subscribe() {
  m_voiceengine->messageKeyApplied.Add(std::bind_front(&VoiceInterface::OnApplyMessageKeyComplete, this));
  m_voiceengine->uploadDone.Add(std::bind_front(&VoiceInterface::OnUploadComplete, this));
  m_voiceengine->downloadDone.Add(std::bind_front(&VoiceInterface::OnDownloadComplete, this));
  m_voiceengine->speechToTextDone.Add(std::bind_front(&VoiceInterface::OnSpeechToText, this));
  m_voiceengine->playbackDone.Add(
      [this](VoiceCode code, const std::string&) { playEnd.Call(code == VoiceCode::PlaybackDone); });
}

void VoiceInterface::OnApplyMessageKeyComplete(VoiceCode code) {
  if (code == VoiceCode::MessageKeyApplied) return Logger::Log("OnApplyMessageKeyComplete ok  {}", VoiceCodeName(code));
  Logger::Log("OnApplyMessageKeyComplete error : {}", VoiceCodeName(code));
  // The key's answer comes after Connect has returned, so a login that answered 0 can still be
  // undone here; the next Login then connects again.
  loggedIn_ = false;
}

// Recording and sending.

std::optional<std::string> VoiceInterface::RecordStart() {
  Log::Info("VoiceInterface :: RecordStart");
  if (isRecording) {
    Logger::Log("RecordStart error : isRecording");
    return std::nullopt;
  }
  if (!HasEngine("RecordStart")) return std::nullopt;
  // The time in the name gives each recording a file of its own, so an earlier one can still be
  // uploaded or played.
  filePath = fmt::format("{0}{1}.amr", cachePath(), FileTimeNow());
  // A refusal, say 5, is returned as "5". isRecording stays false, so the script can try again at
  // once.
  if (const int refusal = m_voiceengine->StartRecording(filePath)) return std::to_string(refusal);
  isRecording = true;
  return filePath;
}

std::optional<std::vector<std::string>> VoiceInterface::RecordStop() {
  Log::Info("VoiceInterface :: RecordStop");
  if (!HasEngine("RecordStop")) return std::nullopt;
  isRecording = false;
  m_voiceengine->StopRecording();
  const float seconds = m_voiceengine->GetFileSeconds(filePath);
  Log::Info("VoiceInterface.RecordStop() time:{}", seconds);
  // A length of 3.456 seconds is returned as "3.46", as text because it shares a list with the
  // path.
  return std::vector{filePath, text::FormatValue(seconds, "F2")};
}

void VoiceInterface::UnloadVoice(const std::string& filePath) {
  Log::Info("VoiceInterface :: UnloadVoice");
  if (!HasEngine("UnloadVoice")) return;
  // The parameter hides the member of the same name, so a script can upload a recording other than
  // the last. After a 0 the answer comes from OnUploadComplete.
  if (const int refusal = m_voiceengine->UploadRecordedFile(filePath, kUploadTimeout)) {
    unloadEnd.Call(filePath, reflect::Value(), refusal);
  }
}

void VoiceInterface::OnUploadComplete(VoiceCode code, const std::string& path, const std::string& fileId) {
  if (code != VoiceCode::UploadDone) {
    Logger::Log("OnUploadComplete error : filePath:{} fileID:{}", path, fileId);
    return unloadEnd.Call(path, reflect::Value(), static_cast<int>(code));
  }
  // Set on success only, so a failed upload leaves the id of the last good one.
  m_fileid = fileId;
  Logger::Log("OnUploadComplete ok  filePath:{} fileID:{} length:{}", path, fileId, fileId.size());
  unloadEnd.Call(path, fileId);
}

void VoiceInterface::TranslateVoice(const std::string& fileID) {
  Log::Info("VoiceInterface :: TranslateVoice");
  if (!HasEngine("TranslateVoice")) return;
  if (const int refusal = m_voiceengine->SpeechToText(fileID, kDefaultLanguage, kTranslateTimeout)) {
    // The third argument is the error code here, but the recognised text when the first is true.
    translateEnd.Call(false, fileID, refusal);
  }
}

void VoiceInterface::OnSpeechToText(VoiceCode code, const std::string& fileId, const std::string& text) {
  if (code == VoiceCode::SpeechToTextDone) return translateEnd.Call(true, fileId, text);
  Logger::Log("OnSpeechToText error : {}", VoiceCodeName(code));
  translateEnd.Call(false, fileId, static_cast<int>(code));
}

// Playing.

bool VoiceInterface::PlayVoice(const std::string& fileID) {
  Log::Info("VoiceInterface :: PlayVoice");
  if (!HasEngine("PlayVoice")) return false;
  const std::string path = CacheFileOf(fileID);
  // Goes through PlayVoiceFile, which clears curPlayVoiceId, so a download still on its way will
  // not interrupt this message.
  if (FileTool::IsExistFile(path)) return PlayVoiceFile(path);

  // The latest request wins. If A is asked for and then B while both download, A's arrival finds B
  // here and calls playEnd(false), and B plays when it arrives. A's file stays in the cache for
  // the next time.
  curPlayVoiceId = fileID;
  // True means only that the download has begun; it can still fail, which playEnd reports.
  if (m_voiceengine->DownloadRecordedFile(fileID, path, kDownloadTimeout) == 0) return true;
  Logger::Log("Download Err : Delete and Redonwload");
  curPlayVoiceId.clear();
  FailDownload(path);
  return false;
}

void VoiceInterface::OnDownloadComplete(VoiceCode code, const std::string& path, const std::string& fileId) {
  if (code != VoiceCode::DownloadDone) {
    Logger::Log("OnDownloadComplete error : {} fileID:{}", VoiceCodeName(code), fileId);
    FailDownload(path);
  } else if (fileId == curPlayVoiceId) {
    Play(path);
  } else {
    playEnd.Call(false);
  }
}

// Whatever has been written would later count as the cached message.
void VoiceInterface::FailDownload(const std::string& path) {
  if (FileTool::IsExistFile(path)) FileTool::DeleteFile(path);
  playEnd.Call(false);
}

bool VoiceInterface::PlayVoiceFile(const std::string& filePath) {
  if (!HasEngine("PlayVoiceFile")) return false;
  curPlayVoiceId.clear();
  Play(filePath);
  return true;
}

void VoiceInterface::Play(const std::string& path) {
  // Ends the current playback first, so that a new message replaces it.
  m_voiceengine->StopPlayFile();
  if (m_voiceengine->PlayRecordedFile(path) != 0) playEnd.Call(false);
}

bool VoiceInterface::StopPlayVoice() {
  if (!HasEngine("StopPlayVoice")) return false;
  m_voiceengine->StopPlayFile();
  return true;
}

bool VoiceInterface::SetSpeakerVolume(int val) {
  if (!HasEngine("SetVolume")) return false;
  m_voiceengine->SetSpeakerVolume(val);
  return true;
}

}  // namespace kelt
