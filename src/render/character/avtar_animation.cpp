/*
 * Loads clips by name, puts them into the character's override controller and plays the state of
 * the same name. Blocking and asynchronous loads meet in KeepClip, which stores and counts a clip,
 * and in Play, which starts it or notes its name for an inactive character. SetAnimation has to
 * come first, because it sets the animator, controller, type and directory that the others use.
 * ReleaseAnimation gives back what KeepClip took over, and ClearCount lets go of a type's
 * controllers with their last user.
 */
#include <algorithm>

#include "app/logger.h"
#include "assets/resourcer.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/override_controller.h"
#include "platform/base/log.h"
#include "platform/world/scene_object.h"
#include "render/character/avtar.h"
#include "render/character/role_util.h"

namespace kelt {
namespace {

constexpr std::string_view kNoController = "需要先调用SetAnimation设置动画控制器";

std::string CountKey(const std::string& type, const std::string& name) {
  return fmt::format(Avtar::pathFormat, type, name);
}

std::string ClipPath(const std::string& type, const std::string& name) {
  return fmt::format(Avtar::pathFormatAim, type, name);
}

}  // namespace

void Avtar::SetAnimatorController(Animator& animator, const std::string& path) {
  animator.SetController(Resourcer::GetController(path));
}

void Avtar::SetAnimation(Animator& animator, std::string type, std::optional<std::string> animDir) {
  _animator = &animator;
  _type = std::move(type);
  _animDir = animDir.value_or("");
  // A second call with the same controller must stop here: going on would find the override
  // controller already in place and set newCtl to false, and ReleaseAnimation would no longer
  // destroy it.
  if (_controller && animator.controller() == _controller) return;

  newCtl = !animator.controller().As<OverrideController>();
  RoleUtil::AddController(animator);
  _controller = animator.controller().As<OverrideController>();
  if (newCtl) _controller->SetName(name() + " (Override)");
}

bool Avtar::LoadAnimation(const std::string& name) {
  if (_animationClips.contains(name)) return true;
  const Ref<AnimationClip> clip = Resourcer::GetAnim(_type, name, _animDir);
  if (clip) KeepClip(_type, name, clip);
  return static_cast<bool>(clip);
}

// Takes over the reference of one load.
void Avtar::KeepClip(const std::string& type, const std::string& name, const Ref<AnimationClip>& clip) {
  // A clip of this name may have come by another load in the meantime. The held one stays and the
  // new reference goes back, so that each entry stands for one reference and one count, as
  // ReleaseAnimation expects.
  if (!_animationClips.try_emplace(name, LoadedClip{clip, type}).second)
    return Resourcer::Recycle(ClipPath(type, name));
  ++_allClipsCount[CountKey(type, name)];
  try {
    _controller->SetClip(name, clip);
  } catch (const Error& error) {
    Logger::LogError(error.what());
  }
}

bool Avtar::PlayAnimation(const std::string& name) { return LoadAndPlay(name, std::nullopt); }
bool Avtar::PlayAnimationMix(const std::string& name, float t) { return LoadAndPlay(name, t); }

bool Avtar::LoadAndPlay(const std::string& name, std::optional<float> fade) {
  if (!_controller) {
    Log::Write(LogKind::Error, kNoController);
    return false;
  }
  // Set before the load, so that an asynchronous clip still on its way is no longer the last one
  // asked for and will not play over this one.
  m_curPlayingAniName = name;
  if (!LoadAnimation(name)) return false;
  Play(name, fade);
  return true;
}

void Avtar::Play(const std::string& name, std::optional<float> fade) {
  if (!_animator) return;
  if (!owner().activeInHierarchy()) {
    m_disActName = name;
  } else if (fade) {
    _animator->CrossFade(name, *fade);
    _animator->Advance(0);
  } else {
    _animator->Play(name, 0);
  }
}

void Avtar::PlayAnimationAsyn(const std::string& name, float t, const std::string& defaultName, ClipCallback onLoaded) {
  if (!_controller) return Logger::LogWarning(kNoController);
  m_curPlayingAniName = name;
  if (_animationClips.contains(name)) {
    PlayLoaded(name, t, onLoaded);
  } else {
    LoadAnimationAsyn(name, t, defaultName, std::move(onLoaded));
  }
}

void Avtar::PlayLoaded(const std::string& name, float fade, const ClipCallback& onLoaded) {
  // A copy, not a reference into the map, which the callback may change.
  const Ref<AnimationClip> clip = _animationClips.at(name).clip;
  Play(name, fade != 0 ? std::optional(fade) : std::nullopt);
  if (onLoaded) onLoaded(clip);
}

void Avtar::LoadAnimationAsyn(const std::string& name, float t, const std::string& defaultName, ClipCallback onLoaded) {
  if (std::ranges::count(_loadingAnimationClips, name) > 0) return;
  _loadingAnimationClips.push_back(name);
  // Keeps the type of this moment, since _type may change before the clip arrives, and the count
  // and path must match the load.
  const ClipRequest request{_type, name, t, defaultName, std::move(onLoaded)};
  Resourcer::GetAnimAsync(_type, name, _animDir, [self = Ref(this), request](const Ref<Object>& asset, bool success) {
    const std::string path = ClipPath(request.type, request.name);
    const Ref<AnimationClip> clip = asset.As<AnimationClip>();
    Resourcer::Recycle(path, false);
    // Without a living character or a real clip, nobody takes over the reference of a successful
    // load, so it goes back here.
    if (success && !(self && clip)) Resourcer::Recycle(path);
    if (self) self->OnClipArrived(request, clip);
  });
}

void Avtar::OnClipArrived(const ClipRequest& request, const Ref<AnimationClip>& clip) {
  // Comes first, or a new request for the same name, from the callback or as the default, would be
  // dropped.
  std::erase(_loadingAnimationClips, request.name);
  if (!clip) {
    if (!request.defaultName.empty()) LoadAnimationAsyn(request.defaultName, 0, "", nullptr);
    return;
  }
  KeepClip(request.type, request.name, clip);
  if (request.name == m_curPlayingAniName) PlayLoaded(request.name, request.fade, request.onLoaded);
}

float Avtar::GetAnimationNormalizedTime() const {
  return _animator && owner().activeInHierarchy() ? _animator->normalizedTime() : -1;
}

int Avtar::ClipCount(const std::string& type, const std::string& name) {
  const auto found = _allClipsCount.find(CountKey(type, name));
  return found == _allClipsCount.end() ? 0 : found->second;
}

void Avtar::ReleaseAnimation() {
  if (newCtl) Destroy(_controller);
  for (const auto& [name, loaded] : std::exchange(_animationClips, {})) {
    --_allClipsCount[CountKey(loaded.type, name)];
    Resourcer::Recycle(ClipPath(loaded.type, name));
  }
  _loadingAnimationClips.clear();
  ClearCount(_type, std::exchange(_controllers, {}));
}

void Avtar::ClearCount(const std::string& type, const ControllerSet& set) {
  const auto count = _allControllersCount.find(type);
  // With two users, the first takes the count from 2 to 1 and the second from 1 to 0, which clears
  // the type.
  if (!set.empty() && count != _allControllersCount.end() && --count->second <= 0) Clear(type, set);
}

void Avtar::Clear() {
  // Goes through a copy, because the inner call erases rows of _allControllers.
  for (const auto& [type, set] : std::map(_allControllers)) Clear(type, set);
  _initShader = false;
}

void Avtar::Clear(const std::string& type) {
  if (const auto found = _allControllers.find(type); found != _allControllers.end()) Clear(type, found->second);
}

void Avtar::Clear(const std::string& type, const ControllerSet& set) {
  if (std::ranges::count(stayAnimTypes, type) > 0) return;
  for (const auto& [name, controller] : set) {
    Resourcer::Recycle(ClipPath(type, name));
    Destroy(controller);
  }
  // Erased after the loop, since the set may be the very row that goes.
  _allControllersCount.erase(type);
  _allControllers.erase(type);
}

}  // namespace kelt
