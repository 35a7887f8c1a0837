#pragma once

union SDL_Event;

namespace kelt {

/// Hands a mouse, touch or keyboard event to Input, and passes over any other.
void InjectWindowInput(const SDL_Event& event);

}  // namespace kelt
