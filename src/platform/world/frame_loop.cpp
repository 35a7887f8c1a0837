#include "platform/world/frame_loop.h"

#include <array>

#include "platform/base/settings_store.h"
#include "platform/base/time.h"
#include "platform/world/content/resources.h"
#include "platform/world/lifecycle.h"
#include "platform/world/task_scheduler.h"

namespace kelt {

// The events are never torn down: the statics that listen to them may be destroyed in any order.
Event<>& FrameLoop::On(FramePhase phase) {
  static auto* const phases = new std::array<Event<>, static_cast<size_t>(FramePhase::Present) + 1>;
  return (*phases)[static_cast<size_t>(phase)];
}

Event<>& FrameLoop::shutDown() {
  static auto* const event = new Event<>;
  return *event;
}

void FrameLoop::Step() {
  Time::BeginFrame();
  On(FramePhase::Input)();
  On(FramePhase::Poll)();
  Lifecycle::RunStarts();
  Lifecycle::RunUpdates();
  TaskScheduler::RunAfterUpdate();
  // What the updates made starts now, so that nothing is drawn before it has started.
  Lifecycle::RunStarts();
  On(FramePhase::Animate)();
  Lifecycle::RunLateUpdates();
  Lifecycle::RunStarts();
  On(FramePhase::Layout)();
  On(FramePhase::Draw)();
  On(FramePhase::Overlay)();
  TaskScheduler::RunAtEndOfFrame();
  On(FramePhase::Present)();
  DestroyPending();
  Object::FreeDestroyed();
  Resources::FinishSweep();
}

void FrameLoop::Quit() {
  Lifecycle::BroadcastQuit();
  for (const Ref<SceneObject>& root : SceneObject::Roots()) DestroyImmediate(root);
  TaskScheduler::StopEverything();
  for (const Ref<Object>& object : Objects::All<Object>()) DestroyImmediate(object);
  Object::FreeDestroyed();
  SettingsStore::Save();
  shutDown()();
}

}  // namespace kelt
