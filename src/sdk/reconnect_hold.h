#pragma once

#include <functional>

namespace kelt {

/// Hands `request` to the channel with heartbeat reconnects switched off, since its screens may hold the player for
/// long. They stay off until the channel answers, unless the request throws: then no answer will come.
void HoldReconnectFor(const std::function<void()>& request);

void ReleaseReconnectHold();

}  // namespace kelt
