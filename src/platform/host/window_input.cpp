/*
 * Turns SDL's mouse, touch and keyboard events into calls on Input. One switch picks the call by
 * event type, and helpers translate key codes, button numbers, fingers and positions on the way.
 * SDL's y grows downwards, the y handed on upwards. The fingers now touching are the only state
 * kept between events.
 */
#include "platform/host/window_input.h"

#include <SDL_events.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/gfx/screen.h"
#include "platform/gui/input/input.h"

namespace kelt {
namespace {

// Keys whose SDL codes lie outside the two ranges that KeyOf computes. Keypad Enter is folded into
// Return.
constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_AC_BACK, KeyCode::Escape},
};

KeyCode KeyOf(SDL_Keycode key) {
  // SDL's codes up to Delete, 127, are ASCII characters, and KeyCode is taken to have the same
  // numbers there.
  if (key >= 0 && key <= SDLK_DELETE) return static_cast<KeyCode>(key);
  // Both sets number these keys in a row, so F3 becomes KeyCode::F1 + 2.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + key - SDLK_F1);
  const auto found = std::ranges::find_if(kNamedKeys, [&](const auto& named) { return named.first == key; });
  return found == std::end(kNamedKeys) ? KeyCode::None : found->second;
}

// The window counts rows from the top.
Vector2 FromWindow(int x, int y) { return {static_cast<float>(x), static_cast<float>(Screen::height() - 1 - y)}; }

void InjectButton(const SDL_MouseButtonEvent& event) {
  // Input gets a button's place in this list: right is 1 and middle 2, while SDL has middle as 2
  // and right as 3. Other buttons are dropped.
  constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  const auto found = std::ranges::find(kButtons, event.button);
  if (found == std::end(kButtons)) return;
  Input::InjectMouseButton(static_cast<int>(found - kButtons), event.state == SDL_PRESSED,
                           FromWindow(event.x, event.y));
}

// A finger gets the lowest number that is free, whatever the system calls it.
void InjectFinger(const SDL_TouchFingerEvent& event, TouchPhase phase) {
  static std::vector<std::optional<SDL_FingerID>> fingers;
  // With fingers in slots 0 and 1, lifting the first frees 0; the next finger down gets 0, and the
  // other keeps 1.
  auto slot = std::ranges::find(fingers, std::optional(event.fingerId));
  if (slot == fingers.end()) slot = std::ranges::find(fingers, std::optional<SDL_FingerID>());
  // No slot is free, so the table grows. The old iterator may be invalid afterwards, hence the new
  // one.
  if (slot == fingers.end()) slot = fingers.emplace(slot);
  *slot = phase == TouchPhase::Ended ? std::nullopt : std::optional(event.fingerId);
  Input::InjectTouch(static_cast<int>(slot - fingers.begin()), phase,
                     {event.x * Screen::width(), (1 - event.y) * Screen::height()});
}

}  // namespace

void InjectWindowInput(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return Input::InjectMouseMove(FromWindow(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return InjectButton(event.button);
    case SDL_MOUSEWHEEL:
      return Input::InjectWheel({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_FINGERDOWN:
      return InjectFinger(event.tfinger, TouchPhase::Began);
    case SDL_FINGERMOTION:
      return InjectFinger(event.tfinger, TouchPhase::Moved);
    case SDL_FINGERUP:
      return InjectFinger(event.tfinger, TouchPhase::Ended);
    case SDL_TEXTINPUT:
      return Input::InjectText(event.text.text);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const KeyCode key = KeyOf(event.key.keysym.sym); key != KeyCode::None) {
        Input::InjectKey(key, event.type == SDL_KEYDOWN);
      }
  }
}

}  // namespace kelt
