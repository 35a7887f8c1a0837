#pragma once

#include <optional>
#include <string>

#include "platform/reflect/function.h"
#include "platform/world/component.h"

namespace kelt {

class VideoPlayer;

/// Plays a video of the game on the video player of its object, and tells a script when it is over.
class VideoPlayerSetting final : public Component {
 public:
  /// The path to play.
  std::string file_SaveUrl;
  Ref<VideoPlayer> _videoPlayer;

  /// Plays `fullPath`, or without one "video/" + `name` from the download cache or else from the package. `luaFunc`
  /// gets the player at the video's end, and also when it cannot be played: the player has `failed` then.
  void PlayVideo(const std::string& name, LuaFunction luaFunc, const std::optional<std::string>& fullPath = {});
  /// Plays the same again.
  void _PlayVideo();
  void loopPointReached(const Ref<VideoPlayer>& source) const;

 private:
  void OnCreate() override;
  void OnDestroy() override;

  Task PlayWhenPrepared();

  LuaFunction m_luaLoopPointReached;
  TaskHandle playback_;
};

}  // namespace kelt
