/*
 * Picks the path of a video, waits in a task until the player has prepared it, and then plays it.
 * The player's end and error events share one handler, which passes the player on to the script's
 * callback.
 */
#include "ui/media/video_player_setting.h"

#include "app/util/file_tool.h"
#include "assets/asset_const.h"
#include "platform/media/video/video_player.h"
#include "platform/world/scene_object.h"

namespace kelt {

namespace {

std::string PathOf(const std::string& name) {
  // For "intro.mp4" this tries "video/intro.mp4" under the cache first, so a downloaded file wins
  // over the packaged one of the same name.
  const std::string cached = AssetConst::localCacheURI + "video/" + name;
  return FileTool::IsExistFile(cached) ? cached : AssetConst::localStreamURI + "video/" + name;
}

}  // namespace

void VideoPlayerSetting::OnCreate() {
  _videoPlayer = owner().GetOrAddComponent<VideoPlayer>();
  // Playback has to wait for PlayWhenPrepared.
  _videoPlayer->playOnCreate = false;
  // The trailing pack swallows whatever further arguments either event passes, so one lambda fits
  // both.
  const auto end = [](VideoPlayerSetting& self, const Ref<VideoPlayer>& source, auto&&...) {
    self.loopPointReached(source);
  };
  _videoPlayer->loopPointReached.Add(this, Bind(this, end));
  _videoPlayer->errorReceived.Add(this, Bind(this, end));
}

void VideoPlayerSetting::OnDestroy() {
  playback_.Stop();
  m_luaLoopPointReached = nullptr;
  if (!_videoPlayer) return;
  _videoPlayer->loopPointReached.Remove(this);
  _videoPlayer->errorReceived.Remove(this);
}

void VideoPlayerSetting::PlayVideo(const std::string& name, LuaFunction luaFunc,
                                   const std::optional<std::string>& fullPath) {
  // An empty full path counts as none.
  file_SaveUrl = fullPath && !fullPath->empty() ? *fullPath : PathOf(name);
  m_luaLoopPointReached = std::move(luaFunc);
  // Ends a wait left from the previous request, which would otherwise also call Play once the
  // player is prepared.
  playback_.Stop();
  _PlayVideo();
}

void VideoPlayerSetting::_PlayVideo() { playback_ = StartTask(PlayWhenPrepared()); }

Task VideoPlayerSetting::PlayWhenPrepared() {
  _videoPlayer->SetUrl(file_SaveUrl);
  _videoPlayer->Prepare();
  while (!_videoPlayer->isPrepared()) {
    // Without this exit a video that cannot be prepared would keep the task waiting for ever.
    if (_videoPlayer->failed()) co_return;
    co_await NextFrame{};
  }
  _videoPlayer->Play();
}

void VideoPlayerSetting::loopPointReached(const Ref<VideoPlayer>& source) const { m_luaLoopPointReached.Call(source); }

}  // namespace kelt
