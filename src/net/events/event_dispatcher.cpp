/*
 * Keeps a list of handlers for each event type and calls those of an event's type from the newest
 * to the oldest. Handlers may add and remove listeners while they run.
 */
#include "net/events/event_dispatcher.h"

#include <algorithm>

#include "net/events/net_event.h"

namespace kelt {

void EventDispatcher::AddEventListener(const std::string& type, OnEventHandler handler) {
  if (!IsListening(type, handler)) _listeners[type].push_back(handler);
}

void EventDispatcher::RemoveEventListener(const std::string& type, OnEventHandler handler) {
  // The test keeps operator[] from creating an empty list for an unknown type.
  if (IsListening(type, handler)) std::erase(_listeners[type], handler);
}

void EventDispatcher::RemoveEventListener(const void* target) {
  for (auto& [type, handlers] : _listeners) {
    std::erase_if(handlers, [target](const OnEventHandler& handler) { return handler.target == target; });
  }
}

void EventDispatcher::DispatchEvent(const NetEvent& evt) {
  const auto found = _listeners.find(evt.type);
  if (found == _listeners.end()) return;
  // A copy, so changes to the list cannot disturb the loop. If A, B and C were added and C removes
  // A, B still runs and A does not; a handler added now waits for the next event.
  const std::vector<OnEventHandler> newestFirst(found->second.rbegin(), found->second.rend());
  for (const OnEventHandler& handler : newestFirst) {
    if (IsListening(evt.type, handler)) handler.call(handler.target, evt);
  }
}

bool EventDispatcher::IsListening(const std::string& type, OnEventHandler handler) const {
  const auto found = _listeners.find(type);
  return found != _listeners.end() && std::ranges::count(found->second, handler) > 0;
}

}  // namespace kelt
