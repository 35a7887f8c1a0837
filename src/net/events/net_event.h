#pragma once

#include <string>
#include <string_view>

#include "app/interfaces.h"

namespace kelt {

/// What a connection's threads hand to the main thread.
class NetEvent : public IClear {
 public:
  static constexpr std::string_view Event_Def = "event_def";

  explicit NetEvent(std::string_view type = {}) : type(type) {}
  void Clear() override { type.clear(); }

  std::string type;
};

}  // namespace kelt
