#include "app/event_manager.h"

#include <algorithm>

#include "app/engine.h"
#include "platform/base/log.h"
#include "platform/base/time.h"

namespace kelt {

size_t EventManager::ContextHash::operator()(const Context& context) const {
  using reflect::Value;
  if (const auto* instance = context.If<reflect::Instance>()) return std::hash<const void*>()(instance->address);
  if (const auto* script = context.If<Value::Script>()) return std::hash<const void*>()((*script)->identity());
  if (const auto* text = context.If<std::string>()) return std::hash<std::string>()(*text);
  if (const auto* number = context.If<int64_t>()) return std::hash<int64_t>()(*number);
  return 0;
}

EventManager& EventManager::instance() {
  // Never destroyed: a worker may still dispatch while the process ends.
  static const auto* const _instance = new std::shared_ptr<EventManager>(new EventManager);
  return **_instance;
}

void EventManager::Init() { Engine::AddTickObject(shared_from_this()); }

bool EventManager::AddListener(const Context& context, const std::string& eventName, const std::string& tag,
                               const LuaFunction& listener, bool isOnce) {
  return instance()._AddEventListener(context, eventName, tag, listener, isOnce);
}

bool EventManager::RemoveListener(const Context& context, const std::string& eventName, const std::string& tag) {
  return instance()._RemoveEventListener(context, eventName, tag);
}

bool EventManager::HasListener(const Context& context, const std::string& eventName, const std::string& tag) {
  return instance().HasEventListener(context, eventName, tag);
}

bool EventManager::Trigger(const Context& context, const std::string& eventName, const Data& data) {
  return instance()._TriggerEvent(context, eventName, data);
}

bool EventManager::Dispatch(const Context& context, std::string eventName, Data data, std::function<void()> taken) {
  return instance().Queue({context, std::move(eventName), std::move(data), std::move(taken)});
}

EventManager::Listeners* EventManager::_GetEventListenerList(const Context& context, const std::string& eventName) {
  const auto byName = _listenerTable.find(context);
  if (byName == _listenerTable.end()) return nullptr;
  const auto listeners = byName->second.find(eventName);
  return listeners == byName->second.end() ? nullptr : &listeners->second;
}

bool EventManager::_AddEventListener(const Context& context, const std::string& eventName, const std::string& tag,
                                     const LuaFunction& listener, bool isOnce) {
  if (context.IsNil() || !listener || eventName.empty()) {
    Log::Error("Event Manager: AddListener failed due to no listener or event name specified.");
    return false;
  }
  if (HasEventListener(context, eventName, tag)) {
    Log::Error("Event Manager: Listener: LuaFunction is already in list for event: {}", eventName);
    return false;
  }
  const std::lock_guard lock(lockObject);
  // What a closed machine left must not keep its tags.
  const auto earlier = _listenerTable.find(context);
  if (earlier != _listenerTable.end() && DropReleased(earlier->second)) _listenerTable.erase(earlier);
  _listenerTable[context][eventName].push_back({listener, tag, isOnce});
  return true;
}

bool EventManager::_RemoveEventListener(const Context& context, const std::string& eventName, const std::string& tag) {
  const std::lock_guard lock(lockObject);
  Listeners* const listeners = _GetEventListenerList(context, eventName);
  if (!listeners || std::erase_if(*listeners, [&](const EventReference& each) { return each.tag == tag; }) == 0) {
    return false;
  }
  const auto byName = _listenerTable.find(context);
  if (listeners->empty()) byName->second.erase(eventName);
  if (byName->second.empty()) _listenerTable.erase(byName);
  return true;
}

bool EventManager::HasEventListener(const Context& context, const std::string& eventName, const std::string& tag) {
  const Listeners* const listeners = _GetEventListenerList(context, eventName);
  return listeners &&
         std::ranges::any_of(*listeners, [&](const EventReference& each) { return each.listener && each.tag == tag; });
}

bool EventManager::_TriggerEvent(const Context& context, const std::string& eventName, const Data& data) {
  const Listeners* const listeners = _GetEventListenerList(context, eventName);
  if (!listeners) return false;
  const reflect::Rest arguments{data};
  for (const EventReference& each : Listeners(*listeners)) {
    if (!each.listener) continue;
    try {
      each.listener.Call(arguments);
    } catch (const std::exception&) {
      if (each.isOnce) _RemoveEventListener(context, eventName, each.tag);
      throw;
    }
    if (each.isOnce) _RemoveEventListener(context, eventName, each.tag);
  }
  return true;
}

bool EventManager::_DispatchEvent(const Context& context, std::string eventName, Data data) {
  return Queue({context, std::move(eventName), std::move(data)});
}

bool EventManager::Queue(QueuedEvent event) {
  const std::lock_guard lock(lockObject);
  if (!_listenerTable.contains(event.context)) return false;
  _eventQueue.push_back(std::move(event));
  return true;
}

void EventManager::Update() {
  if (!DeliverQueued()) return;
  _weakReferenceGCTime += Time::deltaTime();
  if (_weakReferenceGCTime <= weakReferenceGCDelay) return;
  _weakReferenceGCTime = 0;
  _GCWeakReference();
}

// False when the limit has cut the frame short.
bool EventManager::DeliverQueued() {
  for (float spent = 0; !LimitQueueProcesing || spent <= QueueProcessTime; spent += Time::deltaTime()) {
    const std::optional<QueuedEvent> event = TakeOldest();
    if (!event) return true;
    try {
      _TriggerEvent(event->context, event->name, event->data);
    } catch (...) {
      if (event->taken) event->taken();
      throw;
    }
    if (event->taken) event->taken();
  }
  const std::lock_guard lock(lockObject);
  return _eventQueue.empty();
}

std::optional<EventManager::QueuedEvent> EventManager::TakeOldest() {
  const std::lock_guard lock(lockObject);
  if (_eventQueue.empty()) return std::nullopt;
  std::optional<QueuedEvent> oldest = std::move(_eventQueue.front());
  _eventQueue.pop_front();
  return oldest;
}

void EventManager::_GCWeakReference() {
  const std::lock_guard lock(lockObject);
  for (auto entry = _listenerTable.begin(); entry != _listenerTable.end();) {
    entry = DropReleased(entry->second) ? _listenerTable.erase(entry) : std::next(entry);
  }
}

bool EventManager::DropReleased(ListenersByName& byName) {
  for (auto& [name, listeners] : byName) {
    std::erase_if(listeners, [](const EventReference& each) { return !each.listener; });
  }
  std::erase_if(byName, [](const auto& entry) { return entry.second.empty(); });
  return byName.empty();
}

}  // namespace kelt
