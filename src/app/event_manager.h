#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/interfaces.h"
#include "platform/reflect/function.h"

namespace kelt {

/// The bus from the framework to Lua listeners. A listener belongs to a context, which is whatever identifies the
/// sender, and an event name; within those it is known by its tag. Only `Dispatch` may be called off the main thread.
class EventManager final : public ITickObject, public std::enable_shared_from_this<EventManager> {
 public:
  /// For an instance of a described class: `reflect::ToValue(this)`.
  using Context = reflect::Value;
  /// The listeners' arguments.
  using Data = std::vector<reflect::Value>;

  static EventManager& instance();

  /// Has the driver call `Update` every frame.
  void Init();
  /// Delivers the queued events, and now and then drops the listeners of closed machines. A listener's error is thrown,
  /// and the remaining events wait.
  void Update() override;

  /// False, with a logged error, when an argument is missing or the tag is taken.
  static bool AddListener(const Context& context, const std::string& eventName, const std::string& tag,
                          const LuaFunction& listener, bool isOnce = false);
  static bool RemoveListener(const Context& context, const std::string& eventName, const std::string& tag);
  static bool HasListener(const Context& context, const std::string& eventName, const std::string& tag);
  /// Calls the listeners now. False when the event has none.
  static bool Trigger(const Context& context, const std::string& eventName, const Data& data = {});
  /// Queues the event for `Update`. False, dropping it, when the context has no listeners at all. `taken` runs on the
  /// main thread once the listeners have had the event, also when one of them failed; it lets a sender hold back
  /// while its events wait.
  static bool Dispatch(const Context& context, std::string eventName, Data data = {},
                       std::function<void()> taken = nullptr);

  /// Seconds between two sweeps.
  float weakReferenceGCDelay = 30;
  /// With the limit, each event counts as one frame's time, and a frame stops beyond `QueueProcessTime`.
  bool LimitQueueProcesing = false;
  float QueueProcessTime = 0;

 private:
  friend void DescribeEventManager(reflect::Registry& types);

  struct EventReference {
    LuaFunction listener;
    std::string tag;
    bool isOnce = false;
  };
  struct QueuedEvent {
    Context context;
    std::string name;
    Data data;
    std::function<void()> taken;
  };
  struct ContextHash {
    size_t operator()(const Context& context) const;
  };
  using Listeners = std::vector<EventReference>;
  using ListenersByName = std::map<std::string, Listeners>;

  EventManager() = default;

  bool _AddEventListener(const Context& context, const std::string& eventName, const std::string& tag,
                         const LuaFunction& listener, bool isOnce);
  bool _RemoveEventListener(const Context& context, const std::string& eventName, const std::string& tag);
  bool HasEventListener(const Context& context, const std::string& eventName, const std::string& tag);
  bool _TriggerEvent(const Context& context, const std::string& eventName, const Data& data);
  bool _DispatchEvent(const Context& context, std::string eventName, Data data);
  bool Queue(QueuedEvent event);
  /// Null when there is none.
  Listeners* _GetEventListenerList(const Context& context, const std::string& eventName);
  void _GCWeakReference();
  /// True when that leaves none.
  static bool DropReleased(ListenersByName& byName);
  bool DeliverQueued();
  std::optional<QueuedEvent> TakeOldest();

  /// Guards the queue, and changes to the table, which only the main thread makes. Never held while Lua runs.
  std::mutex lockObject;
  std::unordered_map<Context, ListenersByName, ContextHash> _listenerTable;
  std::deque<QueuedEvent> _eventQueue;
  float _weakReferenceGCTime = 0;
};

}  // namespace kelt
