/*
 * Registers the voice and video classes with the reflection registry, which makes them available
 * to scripts. Each string is the name a member is registered under: renaming the C++ member leaves
 * scripts alone, while changing the string breaks those that use the old name.
 */
#include "platform/media/video/video_player.h"
#include "platform/reflect/registry.h"
#include "ui/media/video_player_setting.h"
#include "ui/media/voice_interface.h"

namespace kelt {

void DescribeUiMedia(reflect::Registry& types) {
  // The entries after Internal are private members, which can be named here only because
  // VoiceInterface declares this function a friend.
  types.Class<VoiceInterface, Tick>("VoiceInterface")
      .Property("cachePath", &VoiceInterface::cachePath)
      .Field("s_strLog", &VoiceInterface::s_strLog)
      .Field("userId", &VoiceInterface::userId)
      .Method("GetIns", &VoiceInterface::GetIns)
      .Method("Init", &VoiceInterface::Init)
      .Method("SetLuaCallback", &VoiceInterface::SetLuaCallback)
      .Method("Login", WithDefaults(&VoiceInterface::Login, 0))
      .Method("ReLogin", WithDefaults(&VoiceInterface::ReLogin, 0))
      .Method("Logout", &VoiceInterface::Logout)
      .Method("RecordStart", &VoiceInterface::RecordStart)
      .Method("RecordStop", &VoiceInterface::RecordStop)
      .Method("UnloadVoice", &VoiceInterface::UnloadVoice)
      .Method("TranslateVoice", &VoiceInterface::TranslateVoice)
      .Method("PlayVoice", &VoiceInterface::PlayVoice)
      .Method("PlayVoiceFile", &VoiceInterface::PlayVoiceFile)
      .Method("StopPlayVoice", &VoiceInterface::StopPlayVoice)
      .Method("SetSpeakerVolume", &VoiceInterface::SetSpeakerVolume)
      .Internal()
      .Field("m_fileid", &VoiceInterface::m_fileid)
      .Field("filePath", &VoiceInterface::filePath)
      .Field("isRecording", &VoiceInterface::isRecording);
  // The script callback is not registered as a field; scripts can set it only through PlayVideo.
  types.Class<VideoPlayerSetting, Component>("VideoPlayerSetting")
      .Stored("file_SaveUrl", &VideoPlayerSetting::file_SaveUrl)
      .Field("_videoPlayer", &VideoPlayerSetting::_videoPlayer)
      .Method("PlayVideo",
              [](VideoPlayerSetting& self, const std::string& name, const reflect::Value& luaFunc,
                 const std::optional<std::string>& fullPath) {
                // Takes the callback as a plain value so that its kind can be tested before
                // conversion. A value that is no function, such as a number, becomes a null
                // callback, and the name and path still reach PlayVideo.
                const bool callable = luaFunc.kind() == reflect::Kind::Function;
                self.PlayVideo(name, callable ? reflect::FromValue<LuaFunction>(luaFunc) : nullptr, fullPath);
              })
      .Method("_PlayVideo", &VideoPlayerSetting::_PlayVideo)
      .Method("loopPointReached", &VideoPlayerSetting::loopPointReached);
}

}  // namespace kelt
