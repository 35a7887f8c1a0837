#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace kelt {

class NetEvent;

/// A method of one object. Unlike a std::function, two can be compared.
struct OnEventHandler {
  /// `OnEventHandler::Of<&Panel::OnPacket>(this)`.
  template <auto Method, class T>
  static OnEventHandler Of(T* target) {
    return {target, [](void* self, const NetEvent& evt) { (static_cast<T*>(self)->*Method)(evt); }};
  }

  bool operator==(const OnEventHandler&) const = default;

  void* target;
  void (*call)(void* target, const NetEvent& evt);
};

/// The framework's own listeners to a connection, by event type. A target removes its handlers before it dies. Main
/// thread only.
class EventDispatcher {
 public:
  virtual ~EventDispatcher() = default;

  /// A handler is listed once for a type, however often it is added.
  void AddEventListener(const std::string& type, OnEventHandler handler);
  void RemoveEventListener(const std::string& type, OnEventHandler handler);
  void RemoveEventListener(const void* target);
  virtual void RemoveAllListener() { _listeners.clear(); }

  /// The newest handler first. One that is removed meanwhile is skipped.
  virtual void DispatchEvent(const NetEvent& evt);

 private:
  bool IsListening(const std::string& type, OnEventHandler handler) const;

  std::unordered_map<std::string, std::vector<OnEventHandler>> _listeners;
};

}  // namespace kelt
