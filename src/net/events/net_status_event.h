/*
 * Reports connection changes as events whose type is a fixed name and whose message is optional
 * text.
 */
#pragma once

#include "net/events/net_event.h"

namespace kelt {

/// A change of a connection's state. Its type is one of the names below.
class NetStatusEvent final : public NetEvent {
 public:
  // Listeners are found by the exact text, so both sides should use these constants. The names
  // contain underscores, so none can equal the hexadecimal type of a data event. The second six
  // repeat the first with "scene" in the name, which lets one dispatcher tell the two connections
  // apart.
  static constexpr std::string_view EVENT_CONNECTION_SUCCEED = "event_connection_succeed";
  static constexpr std::string_view EVENT_RECONNECTION_SUCCEED = "event_reconnection_succeed";
  static constexpr std::string_view EVENT_CONNECTION_FAIL = "event_connection_fail";
  static constexpr std::string_view EVENT_CONNECTION_TIMEOUT = "event_connection_timeout";
  static constexpr std::string_view EVENT_DISCONNECT = "event_disconnect";
  static constexpr std::string_view EVENT_SEND_FAIL = "event_send_fail";
  static constexpr std::string_view EVENT_SCENE_CONNECTION_SUCCEED = "event_scene_connection_succeed";
  static constexpr std::string_view EVENT_SCENE_RECONNECTION_SUCCEED = "event_scene_reconnection_succeed";
  static constexpr std::string_view EVENT_SCENE_CONNECTION_FAIL = "event_scene_connection_fail";
  static constexpr std::string_view EVENT_SCENE_CONNECTION_TIMEOUT = "event_scene_connection_timeout";
  static constexpr std::string_view EVENT_SCENE_DISCONNECT = "event_scene_disconnect";
  static constexpr std::string_view EVENT_SCENE_SEND_FAIL = "event_scene_send_fail";

  // Copies both texts. Without a message it empties the old one, which the inherited Clear leaves
  // in place.
  NetStatusEvent& Init(std::string_view name, std::string_view msg = {}) {
    type = name;
    message = msg;
    return *this;
  }

  std::string message;
};

}  // namespace kelt
